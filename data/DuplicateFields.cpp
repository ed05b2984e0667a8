#include "data/DuplicateFields.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// A request is known by its code, attendance date and status; a registration likewise
// with its situation; a student by its id, the day it was registered and its situation.
const std::array<DuplicateFields, 3>& known()
{
    static const std::array<DuplicateFields, 3> tables{{
        {u"ENCAMINHAMENTO"_s, u"CPF"_s, u"NOME_ALUNO"_s, u"DATA_NASC"_s, u"CODIGO"_s, u"DATA_ATENDIMENTO"_s,
         u"STATUS"_s},
        {u"CAD_ESCOLAR_ANUAL"_s, u"CPF"_s, u"NOME_ALUNO"_s, u"DATA_NASC"_s, u"CODIGO"_s, u"DATA_ATENDIMENTO"_s,
         u"SITUACAO"_s},
        {u"ALUNOS_GERAL"_s, u"CPF"_s, u"NOME"_s, u"DN"_s, u"ID"_s, u"DATA_CAD"_s, u"SITUACAO"_s},
    }};
    return tables;
}

} // namespace

std::optional<DuplicateFields> DuplicateFields::of(const QString& table)
{
    for (const DuplicateFields& fields : known())
        if (fields.table.compare(table, Qt::CaseInsensitive) == 0)
            return fields;
    return std::nullopt;
}

QStringList DuplicateFields::tables()
{
    QStringList names;
    for (const DuplicateFields& fields : known())
        names << fields.table;
    return names;
}
