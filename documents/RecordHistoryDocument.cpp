/*
 * Builds the printed change history of one record as a column list of the history rows, with the
 * record's name placed in the list's first band after the layout is done.
 */
#include "documents/RecordHistoryDocument.h"

#include "documents/PlacementList.h"

using namespace report;

TRelHistorico::TRelHistorico(db::ClientDataSet* rows, const QString& subject, QObject* parent)
    : ReportForm(parent, QStringLiteral("RelHistorico"), QStringLiteral("Histórico de Alterações"))
{
    // Each column is caption, dataset field, left edge and width in millimetres, and each ends
    // half a millimetre before the next begins: Data runs 0 to 17.0 and Hora starts at 17.5.
    PlacementList::layOut(QuickRep1, rows, {QStringLiteral("HISTÓRICO DE ALTERAÇÕES"), 96.8, 1.1}, true,
                          {{"Data", "DATA", 0.0, 17.0},
                           {"Hora", "HORA", 17.5, 14.0},
                           {"Usuário", "USUARIO", 32.0, 24.0},
                           {"Login no banco", "USUARIO_BANCO", 56.5, 25.0},
                           {"Estação", "ESTACAO", 82.0, 25.0},
                           {"Ação", "ACAO", 107.5, 15.0},
                           {"Campo", "CAMPO", 123.0, 33.0},
                           {"Antes", "ANTES", 156.5, 59.0},
                           {"Depois", "DEPOIS", 216.0, 59.5}});
    // A history that runs over a page break has its column titles again on every page.
    QuickRep1.page.columnHeadersOnEveryPage = true;
    // The 55 x 20 mm box ends at 275 mm, in line with the right edge of the last column (216.0 +
    // 59.5 = 275.5).
    Element record = label(220.0, 12.0, subject, bold(9));
    record.width = 55.0;
    record.height = 20.0;
    // This must follow layOut, which fills QuickRep1.bands; front() is the first band it made.
    QuickRep1.bands.front().elements.push_back(record);
}
