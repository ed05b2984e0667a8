#include "documents/U_Rel_Contato_SME.h"

#include "data/U_Modulo.h"
#include "documents/Artwork.h"

#include <array>

using namespace report;

namespace {

// Five strips of three cards; each strip's picture is printed at its own size.
constexpr std::array<double, 5> stripTops{0, 55.0, 110.1, 165.1, 219.3};

// The tops of each card row's three texts.
struct RowTops {
    double name;
    double job;
    double phone;
};
constexpr std::array<RowTops, 5> textTops{{
    {25.1, 35.7, 46.3},
    {75.9, 86.5, 97.1},
    {133.1, 143.7, 154.3},
    {188.1, 198.7, 209.3},
    {243.2, 253.7, 264.3},
}};

struct Span {
    double left;
    double width;
};
// The name's box on each card of a row; the third card's is narrower on the third row.
constexpr std::array<Span, 3> nameBoxes{{{2.1, 59.5}, {65.4, 59.8}, {126.7, 59.8}}};
constexpr Span thirdRowLastName{129.1, 57.4};
// The job's and the telephone's box on each card: the first row's stand 2.1 mm further right.
constexpr std::array<Span, 3> firstRowBoxes{{{16.7, 34.4}, {80.2, 34.4}, {141.6, 34.4}}};
constexpr std::array<Span, 3> otherRowBoxes{{{14.6, 34.4}, {78.1, 34.4}, {139.4, 34.4}}};

constexpr double textHeight = 4.5;

// A text keeps this far off the edges of its box, which reach the card's border, so
// that a line that fills its box stays clear of the border.
constexpr double cardMargin = 2;

// One of the card's texts, centred in its box; a long one wraps onto the card's blank
// under it.
Element cardText(const char* column, const Span& box, double top)
{
    Element text = field(DM->cds_funcionario, QString::fromLatin1(column), box.left + cardMargin, top,
                         box.width - 2 * cardMargin, bold(10));
    text.height = textHeight;
    text.alignment = Qt::AlignHCenter;
    return text;
}

std::vector<Element> cards()
{
    std::vector<Element> elements;
    for (double top : stripTops)
        elements.push_back(picture(Artwork::contactCardStrip(), 0, top, 0, 0, false));
    for (size_t row = 0; row < textTops.size(); ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const Span name = row == 2 && column == 2 ? thirdRowLastName : nameBoxes[column];
            const Span other = row == 0 ? firstRowBoxes[column] : otherRowBoxes[column];
            elements.push_back(cardText("NOME", name, textTops[row].name));
            elements.push_back(cardText("FUNCAO", other, textTops[row].job));
            elements.push_back(cardText("CONTATO", other, textTops[row].phone));
        }
    }
    return elements;
}

} // namespace

TFrm_Rel_Contato_SME::TFrm_Rel_Contato_SME(QObject* parent)
    : ReportForm(parent, QStringLiteral("Frm_Rel_Contato_SME"), QStringLiteral("SME - CARTÕES DE CONTATO"))
{
    QuickRep1.bands.push_back(Band{BandKind::Title, 278.1, FrameAll, cards()});
}
