#pragma once

#include <QString>

// The department's short date, day/month/year: what the date boxes show, what filter
// literals against date columns hold and how dates are printed.
inline QString shortDateFormat()
{
    return QStringLiteral("dd/MM/yyyy");
}

inline QString shortDateTimeFormat()
{
    return QStringLiteral("dd/MM/yyyy HH:mm:ss");
}
