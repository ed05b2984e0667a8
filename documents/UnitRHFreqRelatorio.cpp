#include "documents/UnitRHFreqRelatorio.h"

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
    double width;         // of the value
    double titleWidth;    // of the title above it
    double titleLeft = 0; // of the title, where it is not the value's
};

const Column kColumns[] = {
    {"ID", "ID_FUNCIONARIO", 0.8, 10.1, 10.1},
    {"Funcionario", "NOME_FUNCIONARIO", 10.8, 50.8, 50.8},
    {"CARGO", "CARGO", 63.2, 47.4, 47.4},
    {"SETOR", "NOME_ESCOLA", 110.1, 53.2, 53.2},
    // The title fills its box, which would reach into the next column's: a millimetre
    // further left it keeps a blank before "FALTAS".
    {"DIAS TRAB.", "DIAS_TRABALHADO", 162.7, 17.5, 17.5, 161.7},
    {"FALTAS", "FALTAS", 179.7, 11.4, 11.4},
    {"ATEST.", "ATESTADO", 191.8, 11.4, 11.4},
    {"L.GEST", "LIC_GESTACAO", 204.8, 10.3, 11.4},
    {"FERIAS", "DIAS_FERIAS", 217.8, 11.4, 11.4},
    {"A.R", "ADICIONAL_ZONA_RURAL", 230.7, 5.8, 5.8},
    {"A.N", "ADICIONAL_NOTURNO", 238.1, 5.8, 5.8},
};

// Some columns' boxes reach into the next column: a value stops a millimetre short of it,
// so that a long value never runs into its neighbour.
constexpr double kColumnGap = 1;

constexpr double kLineHeight = 6.35;

// Liberation Mono has the metrics of Courier New, so the fixed-width boxes hold as many
// characters as they were drawn for.
Font mono(double points, bool isBold = false)
{
    Font font = isBold ? bold(points) : plain(points);
    font.family = QStringLiteral("Liberation Mono");
    return font;
}

Band pageHeader()
{
    Font titleFont = bold(14);
    titleFont.colour = QColor(0xFF, 0, 0);
    titleFont.background = Qt::white;
    Font monthFont = mono(10, true);
    monthFont.colour = titleFont.colour;
    monthFont.background = Qt::white;
    return Band{BandKind::PageHeader,
                41.0,
                FrameAll,
                {
                    picture(Artwork::letterhead(), 36.0, 2.1, 182.3, 31.2, false),
                    label(89.2, 5.8, QStringLiteral("RELATORIO FREQUENCIA"), titleFont),
                    label(96.6, 35.7, QStringLiteral("MES REFERENCIA:"), monthFont),
                    // The month's box grows to fit its name.
                    field(DM->cds_rh_freq_cabeca, QStringLiteral("MES"), 130.2, 35.7, 0, monthFont),
                }};
}

Band columnTitles()
{
    Band titles{BandKind::ColumnHeader, kLineHeight, FrameAll, {}};
    for (const Column& column : kColumns) {
        Element title = label(column.titleLeft > 0 ? column.titleLeft : column.left, 0.3,
                              QString::fromLatin1(column.title), mono(8));
        title.width = column.titleWidth;
        titles.elements.push_back(title);
    }
    return titles;
}

Band detailLine(db::ClientDataSet* rows)
{
    Band detail{BandKind::Detail, kLineHeight, FrameAll, {}};
    for (auto column = std::begin(kColumns); column != std::end(kColumns); ++column) {
        const auto next = std::next(column);
        const double width = next == std::end(kColumns)
                                 ? column->width
                                 : std::min(column->width, next->left - kColumnGap - column->left);
        detail.elements.push_back(field(rows, QString::fromLatin1(column->field), column->left, 1.6, width, mono(8)));
    }
    return detail;
}

} // namespace

TFormRHFreqRelatorio::TFormRHFreqRelatorio(QObject* parent)
    : ReportForm(parent, QStringLiteral("FormRHFreqRelatorio"), QStringLiteral("RELATORIO FREQUENCIA"))
{
    // The rows follow the month sheet that is current in cds_rh_freq_cabeca.
    db::ClientDataSet* rows = DM->cds_rh_freq_corpo;
    QuickRep1.dataSet = rows;
    QuickRep1.page.orientation = QPageLayout::Landscape;
    QuickRep1.bands = {pageHeader(), columnTitles(), detailLine(rows), Band{BandKind::PageFooter, 10.6, NoFrame, {}}};
}
