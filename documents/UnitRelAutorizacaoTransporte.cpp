/*
 * Builds the one-page school-transport authorisation and hands it to PlacementDocument::layOut
 * with the report's QuickRep1: a framed page header with the municipal heading, then a body of
 * fixed labels and data fields. The pupil's name, shift, boarding place, school and date come from
 * DM->cds_controle_transp. The signing official's name comes from DM->cdspresidente. Both datasets
 * must therefore sit on the wanted records when the page prints.
 */
#include "documents/UnitRelAutorizacaoTransporte.h"

#include "data/U_Modulo.h"
#include "documents/Artwork.h"
#include "documents/Department.h"
#include "documents/PlacementDocument.h"

using namespace report;

namespace {

// The municipality's heading with the state, the address and the contacts.
Band heading()
{
    // The header is 38.9 high and framed on all sides, with the coat of arms at the left edge, the
    // logo at the right and the five centred text lines between them.
    return Band{BandKind::PageHeader,
                38.9,
                FrameAll,
                {
                    picture(Artwork::coatOfArms(), 4.2, 8.2, 30.7, 19.3),
                    picture(Artwork::logo(), 156.1, 8.2, 28.3, 15.3),
                    label(41.0, 4.0, QStringLiteral("PREFEITURA MUNICIPAL DE TAQUARIM"), bold(18)),
                    label(49.5, 11.4, QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO"), bold(12)),
                    label(64.3, 18.3, QStringLiteral("ESTADO DE SERRA ALTA"), bold(12)),
                    label(51.1, 25.1, Department::address(), bold(8)),
                    label(37.0, 31.5, Department::contacts(), bold(8)),
                }};
}

std::vector<Element> authorisation(db::ClientDataSet* pupil, db::ClientDataSet* chair)
{
    // The boarding place, the school, the official and the date take the room their
    // text needs, up to the band's edge.
    constexpr double ownWidth = 0;
    // The run of 71 underscores is the signature line. The official's name prints just under it
    // and DATA_HOJE, read from the pupil's record, under that.
    return {
        label(17.5, 7.1, QStringLiteral("Autorização para uso do Transporte Escolar"), bold(20)),
        label(9.3, 21.7, QStringLiteral("O ALUNO:"), bold(10)),
        field(pupil, QStringLiteral("NOME_ALUNO"), 9.3, 29.9, 162.5, bold(10)),
        label(9.3, 40.2, QStringLiteral("AUTORIZADO A FAZER USO DO TRANSPORTE ESCOLAR NO TURNO"), plain(10)),
        field(pupil, QStringLiteral("TURNO"), 9.3, 46.3, 64.3, bold(10)),
        label(9.3, 55.3, QStringLiteral("EMBARQUE NO"), plain(10)),
        following(field(pupil, QStringLiteral("LOCAL_EMBARQUE"), 37.0, 55.3, ownWidth, bold(10))),
        label(9.3, 61.4, QStringLiteral("PARA ESCOLA"), plain(10)),
        following(field(pupil, QStringLiteral("ESCOLA"), 35.7, 61.4, ownWidth, bold(10))),
        label(29.6, 89.2, QString(71, u'_'), plain(10)),
        field(chair, QStringLiteral("RESP_TRANSPORTE"), 76.5, 95.2, ownWidth, plain(10)),
        field(pupil, QStringLiteral("DATA_HOJE"), 82.5, 105.8, ownWidth, plain(10)),
    };
}

} // namespace

TRelAutorizacaoTransporte::TRelAutorizacaoTransporte(QObject* parent)
    : ReportForm(parent, QStringLiteral("RelAutorizacaoTransporte"), QStringLiteral("Autorizacao Transporte"))
{
    // The heading and body are rebuilt on each construction, so DM and both datasets must exist
    // before the report is created.
    PlacementDocument::layOut(QuickRep1, heading(), authorisation(DM->cds_controle_transp, DM->cdspresidente));
}
