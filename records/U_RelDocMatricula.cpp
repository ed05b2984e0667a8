/*
 * Lays out a one-page sheet of twelve identical copies of the enrolment documents list, three
 * across and four down, all in a single framed title band. Each copy is a frame, a bold heading
 * and a bulleted list placed by addCopy.
 */
#include "U_RelDocMatricula.h"

using namespace report;

// Global pointer that registerAs sets in the constructor.
TRelDocMatricula* RelDocMatricula = nullptr;

namespace {

// A third of 189, that is 63 per copy, so three copies side by side span 189.
constexpr double kCopyWidth = 189.0 / 3;
constexpr double kCopyHeight = 57.0;

// One copy of the list: its heading in bold capitals over the bulleted documents, in a
// thin frame.
void addCopy(std::vector<Element>& elements, double left, double top)
{
    // The frame is an empty label with framed set, sized to the whole copy.
    Element frame = label(left, top, {}, plain(8));
    frame.width = kCopyWidth;
    frame.height = kCopyHeight;
    frame.framed = true;
    Element heading = label(left + 2, top + 2, QStringLiteral("DOCUMENTOS NECESSÁRIOS PARA MATRÍCULA:"), bold(8));
    heading.width = kCopyWidth - 4;
    heading.height = 8;
    Element list = label(left + 2, top + 11,
                         QStringLiteral("• Certidão de nascimento e CPF (se tiver);\n"
                                        "• Número do NIS;\n"
                                        "• Cartão do SUS;\n"
                                        "• Comprovante de residência;\n"
                                        "• RG e CPF dos responsáveis;\n"
                                        "• Declaração de transferência (alunos do ensino fundamental)."),
                         plain(8));
    list.width = kCopyWidth - 4;
    // 57 − 13 = 44 high, which fills the copy from the list's top at +11 down to 2 above the
    // frame's bottom edge.
    list.height = kCopyHeight - 13;
    elements.insert(elements.end(), {frame, heading, list});
}

} // namespace

TRelDocMatricula::TRelDocMatricula(QObject* parent)
    : ReportForm(parent, QStringLiteral("RelDocMatricula"), QStringLiteral("SME - RELACAO NECESSARIO PARA MATRICULA"))
{
    registerAs(RelDocMatricula);
    Band title{BandKind::Title, 220, FrameAll, {}};
    // Rows start at 0, 55, 110 and 166, and the columns start at 0, 63 and 126.
    for (const double top : {0.0, 55.0, 110.0, 166.0})
        for (int column = 0; column < 3; ++column)
            addCopy(title.elements, column * kCopyWidth, top);
    QuickRep1.bands = {std::move(title)};
}
