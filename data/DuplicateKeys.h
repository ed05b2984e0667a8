#pragma once

#include <QDate>
#include <QString>

// What two records of one table must share to be the same child twice: the CPF's digits,
// or the name and the birth date. Names are compared trimmed, with inner blanks
// collapsed, without accents and in capitals, so "Ana  Júlia " and "ANA JULIA" meet.
namespace duplicates {

// The CPF's digits; empty when it has none, and then it matches nothing.
QString cpfKey(const QString& cpf);
// The name as compared.
QString plainName(const QString& name);
// The name and birth date together; empty when either is missing.
QString nameKey(const QString& name, const QDate& birth);

} // namespace duplicates
