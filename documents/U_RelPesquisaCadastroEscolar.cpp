#include "documents/U_RelPesquisaCadastroEscolar.h"

#include "data/U_Modulo.h"
#include "documents/Artwork.h"

#include <algorithm>
#include <iterator>

using namespace report;

namespace {

struct Column {
    const char* title;
    const char* field;
    double left;
    double width;      // of the title
    double fieldWidth; // of the value
    Qt::Alignment alignment = Qt::AlignLeft;
};

const Column kColumns[] = {
    {"Nº", "CONTROLE_INTERNO", 0, 11, 11, Qt::AlignHCenter},
    {"Nome", "NOME_ALUNO", 13, 51, 53},
    {"Escola", "NOME_ESCOLA", 65, 51, 51},
    {"Serie", "NOME_SERIE", 116, 47, 47},
    {"Turno", "NOME_TURNO", 162, 37, 37},
    {"Contato", "CONTATO_1", 199, 37, 37},
    {"Contato", "CONTATO_2", 237, 37, 37},
};

// Values stop this far short of the next column, which some of the widths above reach
// into, so that a long value never runs into its neighbour.
constexpr double kColumnGap = 1;

Band pageHeader()
{
    Font titleFont = bold(14);
    titleFont.colour = QColor(0xFF, 0, 0);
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
    QuickRep1.dataSet = registrations;
    QuickRep1.page.orientation = QPageLayout::Landscape;
    Font titleFont = bold(9);
    titleFont.background = QColor(0xC8, 0xC8, 0xC8); // the system's scroll-bar grey
    // The column titles print once, at the top of the first page.
    Band titles{BandKind::Title, 6, FrameAll, {}};
    Band detail{BandKind::Detail, 6, FrameAll, {}};
    const qsizetype count = std::size(kColumns);
    for (qsizetype i = 0; i < count; ++i) {
        const Column& column = kColumns[i];
        Element title = label(column.left, 0, QString::fromUtf8(column.title), titleFont);
        title.width = column.width;
        title.alignment = column.alignment;
        titles.elements.push_back(title);
        const double room = i + 1 < count ? kColumns[i + 1].left - kColumnGap - column.left : column.fieldWidth;
        Element value = field(registrations, QString::fromLatin1(column.field), column.left, 0,
                              std::min(column.fieldWidth, room), plain(7));
        value.alignment = column.alignment;
        detail.elements.push_back(value);
    }
    QuickRep1.bands = {pageHeader(), std::move(titles), std::move(detail), Band{BandKind::PageFooter, 11, NoFrame, {}}};
}
