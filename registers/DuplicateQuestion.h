#pragma once

#include "data/DuplicateIndex.h"

namespace duplicates {
struct StoredMatch;
}

// Before a new record is saved: "Possível duplicidade: NOME (nº, data, status). Salvar
// assim mesmo?", with a line for each of at most five records that may be the same child:
// the rows this workstation read, and then what the database holds now, which may be a
// record another workstation saved since.
class DuplicateQuestion : public QObject {
    Q_OBJECT

public:
    DuplicateQuestion(db::ClientDataSet* rows, const DuplicateFields& fields, QObject* parent = nullptr);

    // True when the row being inserted matches no other record, or the clerk answers
    // "Sim"; a row being edited is not asked about.
    bool allowsSaving();

    static constexpr size_t shownMatches = 5;

private:
    std::vector<duplicates::StoredMatch> matches(const QString& cpf, const QString& name, const QDate& birth);
    QString describe(const duplicates::StoredMatch& match) const;

    db::ClientDataSet* m_rows;
    DuplicateIndex m_index;
};
