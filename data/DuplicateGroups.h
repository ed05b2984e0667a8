#pragma once

#include "data/DuplicateFields.h"

#include <QDate>
#include <QString>

#include <vector>

namespace db {
class Connection;
}

namespace duplicates {

// One record as the duplicate report reads it.
struct Candidate {
    QString number = {};
    QString name = {};
    QDate birth = {};
    QString cpf = {};
    QDate date = {};
    QString status = {};
};

// Every record of one of the checked tables (DuplicateFields::of), in number order.
std::vector<Candidate> readCandidates(db::Connection& connection, const DuplicateFields& fields);

// The sets of records that may be one child more than once: records sharing the CPF's
// digits or the name and birth date, and, through them, each other. A group holds two
// records or more, as positions in `records`, in their order; groups come in the order
// of their first record.
std::vector<std::vector<size_t>> groups(const std::vector<Candidate>& records);

} // namespace duplicates
