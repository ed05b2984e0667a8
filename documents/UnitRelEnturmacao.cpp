#include "documents/UnitRelEnturmacao.h"

#include "data/U_Modulo.h"
#include "documents/Artwork.h"
#include "documents/ListColumns.h"

using namespace report;

namespace {

const std::vector<ListColumns::Column> kColumns = {
    {"Nº", "ID_ALUNO", 0, 11, 11, Qt::AlignHCenter},
    {"Nome", "NOME_ALUNO", 13, 51, 53},
    {"DN", "DATA_NASC", 131, 51, 53},
};

// The values take the room up to the next label or the frame, a millimetre short of it,
// so that a school's or a grade's whole name prints.
constexpr double kLeftValue = 106 - 1 - 19;
constexpr double kRightValue = 190 - 1 - 121;

// The school, class, grade and shift of the group the lines belong to.
Band pageHeader(db::ClientDataSet* group)
{
    Font titleFont = bold(14);
    titleFont.colour = QColor(0xFF, 0, 0);
    // Each label comes before its value, so that a value moves off a label that is too
    // long rather than the other way round.
    auto value = [group](const char* column, double left, double top, double width) {
        return following(field(group, QString::fromLatin1(column), left, top, width, plain(10)));
    };
    return Band{BandKind::PageHeader,
                58,
                FrameAll,
                {
                    picture(Artwork::letterhead(), 2, 2, 187, 31),
                    label(71, 32, QStringLiteral("ENTURMAÇÃO"), titleFont),
                    label(2, 44, QStringLiteral("ESCOLA:"), plain(10)),
                    value("NOME_ESCOLA", 19, 44, kLeftValue),
                    label(106, 44, QStringLiteral("TURMA:"), plain(10)),
                    value("NOME_TURMA", 121, 44, kRightValue),
                    label(2, 51, QStringLiteral("SERIE:"), plain(10)),
                    value("NOME_SERIE", 19, 51, kLeftValue),
                    label(106, 51, QStringLiteral("TURNO:"), plain(10)),
                    value("NOME_TURNO", 121, 51, kRightValue),
                }};
}

} // namespace

TRelEnturmacao::TRelEnturmacao(QObject* parent)
    : ReportForm(parent, QStringLiteral("RelEnturmacao"), QStringLiteral("ENTURMACAO"))
{
    // The lines follow the group that is current in cdscabeca.
    db::ClientDataSet* lines = DM->cdscorpo;
    QuickRep1.dataSet = lines;
    // The column titles print once, at the top of the first page.
    ListColumns::Bands columns = ListColumns::bands(lines, kColumns);
    QuickRep1.bands = {pageHeader(DM->cdscabeca), std::move(columns.titles), std::move(columns.rows),
                       Band{BandKind::PageFooter, 11, NoFrame, {}}};
}
