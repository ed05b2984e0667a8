/*
 * Lists the annual registrations in cds_cad_escolar_anual, one line per row, on landscape pages. A
 * page header with the letterhead and a red title comes first, then column titles, detail rows and
 * an empty footer, all built from kColumns by ListColumns.
 */
#include "documents/U_RelPesquisaCadastroEscolar.h"

#include "data/U_Modulo.h"
#include "documents/Artwork.h"
#include "documents/ListColumns.h"

using namespace report;

namespace {

// The number column is the only centred one. Each column starts at or after the end of the one
// before: Nº starts at 0 and Nome starts at 13.
const std::vector<ListColumns::Column> kColumns = {
    {"Nº", "CONTROLE_INTERNO", 0, 11, 11, Qt::AlignHCenter},
    {"Nome", "NOME_ALUNO", 13, 51, 53},
    {"Escola", "NOME_ESCOLA", 65, 51, 51},
    {"Serie", "NOME_SERIE", 116, 47, 47},
    {"Turno", "NOME_TURNO", 162, 37, 37},
    {"Contato", "CONTATO_1", 199, 37, 37},
    {"Contato", "CONTATO_2", 237, 37, 37},
};

// The title at (88, 1) is drawn over the letterhead picture, which spans 25 to 207 mm.
Band pageHeader()
{
    Font titleFont = bold(14);
    titleFont.colour = QColor(0xFF, 0, 0);
    // The white background keeps the red title readable where it lies over the picture.
    titleFont.background = Qt::white;
    return Band{
        BandKind::PageHeader,
        35,
        FrameAll,
        {picture(Artwork::letterhead(), 25, 2, 182, 31), label(88, 1, QStringLiteral("RELATORIO GERAL"), titleFont)}};
}

} // namespace

TRelPesquisaCadastroEscolar::TRelPesquisaCadastroEscolar(QObject* parent)
    : ReportForm(parent, QStringLiteral("RelPesquisaCadastroEscolar"), QStringLiteral("RelPesquisaCadastroEscolar"))
{
    db::ClientDataSet* registrations = DM->cds_cad_escolar_anual;
    // The report prints one detail line per row of this dataset, in the dataset's current order.
    QuickRep1.dataSet = registrations;
    // Landscape gives room for the last column, which ends at 237 + 37 = 274 mm.
    QuickRep1.page.orientation = QPageLayout::Landscape;
    // The column titles print once, at the top of the first page.
    ListColumns::Bands columns = ListColumns::bands(registrations, kColumns);
    // The bands go in page order: header, column titles, detail rows, then an 11 mm footer with
    // nothing in it.
    QuickRep1.bands = {pageHeader(), std::move(columns.titles), std::move(columns.rows),
                       Band{BandKind::PageFooter, 11, NoFrame, {}}};
}
