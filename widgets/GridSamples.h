#pragma once

#include <QString>

// The longest usual contents of the grid columns that are not fixed lists, for the
// grids' column declarations: masked values as the mask stores them, and free texts as
// long as clerks usually type them. Digits are all as wide as "0" in the fonts we use.
namespace ui::samples {

inline const QString date = QStringLiteral("00/00/0000");
// A date written out, as the chair's term in force is typed.
inline const QString writtenDate = QStringLiteral("00 DE FEVEREIRO DE 0000");
inline const QString time = QStringLiteral("00:00:00");
inline const QString phone = QStringLiteral("(00)00000-0000");
inline const QString number = QStringLiteral("000000");
inline const QString count = QStringLiteral("0000");
// A child's, a guardian's or a staff member's full name.
inline const QString personName = QStringLiteral("MARIA EDUARDA DOS SANTOS OLIVEIRA");
// A login name, a district, a sector: one or two words.
inline const QString shortName = QStringLiteral("CONJUNTO HABITACIONAL");
// An asset's description or a class name.
inline const QString description = QStringLiteral("MESA DE ESCRITORIO COM TRES GAVETAS");
inline const QString ipAddress = QStringLiteral("255.255.255.255");

} // namespace ui::samples
