/*
 * Lists the requests in cdsaluno as six columns under a "RELATORIO GERAL" title, laid out by
 * PlacementList.
 */
#include "documents/U_RelPesquisaEncaminhamento.h"

#include "data/U_Modulo.h"
#include "documents/PlacementList.h"

TRelPesquisaEncaminhamento::TRelPesquisaEncaminhamento(QObject* parent)
    : ReportForm(parent, QStringLiteral("RelPesquisaEncaminhamento"), QStringLiteral("Relatorio Geral"))
{
    // Each column is caption, field, left edge and width in millimetres. The date of birth column
    // ends at 237.1 + 37.3 = 274.4 mm.
    PlacementList::layOut(QuickRep1, DM->cdsaluno, {QStringLiteral("RELATORIO GERAL"), 96.8, 1.1}, true,
                          {{"Escola", "NOME_ESCOLAS", 0.0, 51.3},
                           {"Nome", "NOME_ALUNO", 52.9, 53.2},
                           {"Serie", "NOMES_SERIES", 107.7, 47.4},
                           {"Turno", "NOMES_TURNOS", 156.6, 37.3},
                           {"Contato", "CONTATO_1", 199.0, 37.3},
                           {"DN", "DATA_NASC", 237.1, 37.3}});
}
