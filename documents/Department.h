#pragma once

#include <QString>

// The department's address and contacts, printed in the headings of its forms. They are
// the installation's own data: a department that moves or changes its mailbox edits them
// here.
namespace Department {

inline QString address()
{
    return QStringLiteral("Av. das Palmeiras, 150 - Centro - CEP: 36990-100");
}

inline QString email()
{
    return QStringLiteral("educacao@taquarim.sa.gov.br");
}

// Tax number, e-mail and telephone on one line.
inline QString contacts()
{
    return QStringLiteral("CNPJ/MF - 11.437.860/0001-52 -  E-mail: ") + email() +
           QStringLiteral(" / Tel: (31)3555-0142");
}

} // namespace Department
