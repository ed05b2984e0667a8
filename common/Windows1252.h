#pragma once

#include <QByteArray>
#include <QString>

// Text in the Windows-1252 code page, the 8-bit page of Portuguese Windows workstations.
// Characters it lacks become "?".
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const QByteArray& bytes);
