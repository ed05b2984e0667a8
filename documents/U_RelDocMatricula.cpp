#include "documents/U_RelDocMatricula.h"

#include <algorithm>

using namespace report;

namespace {

// Where the layout places the four copies of the list, each 189 x 57 mm, in a title
// band 190 x 220 mm.
constexpr double kCopyTops[] = {0.0, 55.0, 110.0, 166.0};
constexpr double kBandWidth = 190;
constexpr double kBandHeight = 220;
// The copies are 57 mm high but their tops are only 55 or 56 mm apart, and the last
// would run 3 mm past the band: each copy draws its table in the room all four really
// have, this far from the next copy and from the band's frame, so that no frame lies
// over or right beside another.
constexpr double kClearance = 3;

constexpr double tableHeight()
{
    double room = kBandHeight - kCopyTops[3];
    for (int copy = 0; copy < 3; ++copy)
        room = std::min(room, kCopyTops[copy + 1] - kCopyTops[copy]);
    return room - 2 * kClearance;
}

constexpr double kTableHeight = tableHeight();
constexpr double kCellWidth = (kBandWidth - 2 * kClearance) / 3;

// One cell of a copy's table: its heading in bold capitals over the bulleted documents.
void addCell(std::vector<Element>& elements, double left, double top)
{
    elements.insert(elements.end(),
                    {framed(box(left, top, kCellWidth, kTableHeight, {}, plain(8))),
                     box(left + 2, top + 2, kCellWidth - 4, 8, QStringLiteral("DOCUMENTOS NECESSÁRIOS PARA MATRÍCULA:"),
                         bold(8)),
                     box(left + 2, top + 11, kCellWidth - 4, kTableHeight - 13,
                         QStringLiteral("• Certidão de nascimento e CPF (se tiver);\n"
                                        "• Número do NIS;\n"
                                        "• Cartão do SUS;\n"
                                        "• Comprovante de residência;\n"
                                        "• RG e CPF dos responsáveis;\n"
                                        "• Declaração de transferência (alunos do ensino fundamental)."),
                         plain(8))});
}

} // namespace

TRelDocMatricula::TRelDocMatricula(QObject* parent)
    : ReportForm(parent, QStringLiteral("RelDocMatricula"), QStringLiteral("SME - RELACAO NECESSARIO PARA MATRICULA"))
{
    Band title{BandKind::Title, kBandHeight, FrameAll, {}};
    for (const double top : kCopyTops)
        for (int column = 0; column < 3; ++column)
            addCell(title.elements, kClearance + column * kCellWidth, top + kClearance);
    QuickRep1.bands = {std::move(title)};
}
