#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The columns of a table that tell one child from another, and those a possible
// duplicate is shown with: the record's number, a date and a status as the clerk knows
// them.
struct DuplicateFields {
    QString table = {};
    QString cpf = {};
    QString name = {};
    QString birthDate = {};
    QString number = {};
    QString date = {};
    QString status = {};

    // The tables checked for duplicates: placement requests, annual registrations and
    // students. None for any other table.
    static std::optional<DuplicateFields> of(const QString& table);
    static QStringList tables();
};
