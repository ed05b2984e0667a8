/*
 * Builds the bands the placement documents share. A caller picks municipalHeading or
 * letterheadHeading, appends the signature block to its own title elements with addSignatureBlock,
 * and hands both to layOut, which replaces the report's whole band list.
 */
#include "documents/PlacementDocument.h"

#include "data/U_Modulo.h"
#include "documents/Artwork.h"
#include "report/Report.h"

namespace PlacementDocument {

using namespace report;

Band municipalHeading()
{
    // Both headings are 38.9 mm high, so layOut gets the same page whichever one is passed.
    Band band{BandKind::PageHeader, 38.9, FrameAll, {}};
    band.elements = {
        picture(Artwork::coatOfArms(), 4.2, 4.2, 30.7, 29.9),
        picture(Artwork::logo(), 151.9, 4.2, 30.4, 29.9),
        label(41.0, 10.8, QStringLiteral("PREFEITURA MUNICIPAL DE TAQUARIM"), bold(18)),
        label(52.1, 19.1, QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO"), bold(12)),
        label(63.8, 25.4, QStringLiteral("CNPJ/MF: 11.437.860/0001-52"), bold(12)),
    };
    return band;
}

Band letterheadHeading()
{
    return Band{BandKind::PageHeader, 38.9, FrameAll, {picture(Artwork::letterhead(), 4.2, 2.1, 184.4, 31.8)}};
}

void addSignatureBlock(std::vector<Element>& title)
{
    // The chair's name and term are fields of this dataset, printed from its current row.
    db::ClientDataSet* chair = DM->cdspresidente;
    Element name = field(chair, QStringLiteral("NOME_PRESIDENTE"), 37.0, 158.5, 113.2, bold(10));
    // The term, written as a year or as a whole date, takes the room up to the frame.
    constexpr double ownWidth = 0;
    // Centred within its 113.2 mm box, under the 61-character signature line above it.
    name.alignment = Qt::AlignHCenter;
    title.insert(title.end(),
                 {label(18.8, 129.1, QStringLiteral("Taquarim,"), plain(10)), following(date(29.6, 129.1, plain(10))),
                  label(37.0, 152.4, QString(61, u'_'), plain(10)), name,
                  label(46.8, 162.7, QStringLiteral("Presidente da Comissão de Cadastro e Matricula "), plain(10)),
                  following(field(chair, QStringLiteral("DATA_VIGENTE"), 126.7, 162.7, ownWidth, bold(10)))});
}

void layOut(Report& report, Band heading, std::vector<Element> title)
{
    // The band heights add up to 38.9 + 220.1 + 8.5 + 8.5 = 276 mm; the title band carries the
    // whole document body, signature block included.
    report.bands = {std::move(heading), Band{BandKind::Title, 220.1, FrameAll, std::move(title)},
                    Band{BandKind::Detail, 8.5, FrameAll, {}},
                    Band{BandKind::PageFooter, 8.5, NoFrame, {pageNumber(179.9, 1.6, bold(10))}}};
}

} // namespace PlacementDocument
