#include "data/DuplicateKeys.h"

#include "common/UFuncoes.h"

namespace duplicates {

QString cpfKey(const QString& cpf)
{
    return ApenasNumerosStr(cpf);
}

QString plainName(const QString& name)
{
    return RACT(name.simplified()).toUpper();
}

QString nameKey(const QString& name, const QDate& birth)
{
    const QString plain = plainName(name);
    if (plain.isEmpty() || !birth.isValid())
        return {};
    return plain + u'|' + birth.toString(Qt::ISODate);
}

} // namespace duplicates
