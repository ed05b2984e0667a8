#pragma once

#include <QDate>
#include <QString>

// Small functions the registers share.

// The CPF check-digit test over a masked or bare CPF: the last two characters must be
// the check digits of the digits before them ("/", "-" and "." are skipped).
bool TestaCpf(const QString& cpf);

// The digits of a text, in order; everything else dropped.
QString ApenasNumerosStr(const QString& text);

// The accent removal the registers apply to names and addresses: each character of the
// table's source row becomes the one at the same place in its target row ("ñ" becomes
// "N"); every other character, "ä", "Ñ" and "È" among them, stays. The length never changes.
QString RACT(const QString& text);

// The clean-up of a typed name or address when its box is left: blanks trimmed at both
// ends, then the accents removed.
QString TextoLimpo(const QString& text);

// Whole years of 365.25 days between a birth date and today (in either order); -1 when
// the birth date is not a date.
int IdadeEmAnos(const QDate& birth, const QDate& today);

// The age as the age labels show it ("5 Anos "), or empty when it cannot be computed or
// the birth date lies after today.
QString TextoIdade(const QDate& birth, const QDate& today);
