#pragma once

#include <QDate>
#include <QString>

// What two records of one table must share to be the same child twice: the CPF's digits,
// or the name and the birth date. Names are compared trimmed, with inner blanks
// collapsed, without accents or any other mark (however the text was typed: "é" as one
// character or as "e" and a combining accent) and in capitals, so "Ana  Júlia " and
// "ANA JULIA" meet.
namespace duplicates {

// The CPF's eleven digits; empty, matching nothing, when they are not a CPF: too few or
// too many, wrong check digits, or one digit repeated (the usual placeholder).
QString cpfKey(const QString& cpf);
// The name as compared.
QString plainName(const QString& name);
// The name and birth date together; empty when either is missing.
QString nameKey(const QString& name, const QDate& birth);

} // namespace duplicates
