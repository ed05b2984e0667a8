/*
 * Prints the rows of DM->cdsvagas under the title "RELATORIO GERAL -VAGAS" in five columns
 * (school, shift, grade, vacancies and the Q_MAT_1 count), each with its own left position and
 * width.
 */
#include "documents/UnitRelPesquisaVagas.h"

#include "data/U_Modulo.h"
#include "documents/PlacementList.h"

TRelPesquisaVagas::TRelPesquisaVagas(QObject* parent)
    : ReportForm(parent, QStringLiteral("RelPesquisaVagas"), QStringLiteral("Relatorio Geral - Vagas"))
{
    PlacementList::layOut(QuickRep1, DM->cdsvagas, {QStringLiteral("RELATORIO GERAL -VAGAS"), 89.2, 5.8}, false,
                          {{"Escola", "ESCOLA", 0.8, 63.8},
                           {"Turno", "TURNO", 66.4, 50.0},
                           {"Serie", "SERIE", 118.0, 47.4},
                           {"Vagas", "QTD_VAGAS", 166.2, 37.3},
                           {"Quantitativo", "Q_MAT_1", 204.8, 37.3}});
}
