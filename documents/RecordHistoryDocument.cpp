#include "documents/RecordHistoryDocument.h"

#include "documents/PlacementList.h"

using namespace report;

TRelHistorico::TRelHistorico(db::ClientDataSet* rows, const QString& subject, QObject* parent)
    : ReportForm(parent, QStringLiteral("RelHistorico"), QStringLiteral("Histórico de Alterações"))
{
    PlacementList::layOut(QuickRep1, rows, {QStringLiteral("HISTÓRICO DE ALTERAÇÕES"), 96.8, 1.1}, true,
                          {{"Data", "DATA", 0.0, 17.0},
                           {"Hora", "HORA", 17.5, 14.0},
                           {"Usuário", "USUARIO", 32.0, 28.0},
                           {"Estação", "ESTACAO", 60.5, 26.0},
                           {"Ação", "ACAO", 87.0, 17.0},
                           {"Campo", "CAMPO", 104.5, 36.0},
                           {"Antes", "ANTES", 141.0, 67.0},
                           {"Depois", "DEPOIS", 208.5, 67.0}});
    // A history that runs over a page break has its column titles again on every page.
    QuickRep1.page.columnHeadersOnEveryPage = true;
    Element record = label(220.0, 12.0, subject, bold(9));
    record.width = 55.0;
    record.height = 20.0;
    QuickRep1.bands.front().elements.push_back(record);
}
