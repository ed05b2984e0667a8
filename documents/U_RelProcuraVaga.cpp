/*
 * Builds the waiting-list sheet of the current request from cdsaluno. Every value is underlined
 * bold, set after its label, with a tall observation box near the end and a place and date line
 * below. The content is laid out under the municipal heading.
 */
#include "documents/U_RelProcuraVaga.h"

#include "data/U_Modulo.h"
#include "documents/PlacementDocument.h"

using namespace report;

TRelProcuraVaga::TRelProcuraVaga(QObject* parent)
    : ReportForm(parent, QStringLiteral("RelProcuraVaga"), QStringLiteral("Lista de Espera"))
{
    db::ClientDataSet* request = DM->cdsaluno;
    // All values share this underlined font, which sets them apart from the plain labels.
    Font underlined = bold(10);
    underlined.underline = true;
    // A value starts a blank after its label when the label runs into its place.
    auto value = [request, underlined](const char* column, double left, double top, double width) {
        return following(field(request, QString::fromLatin1(column), left, top, width, underlined));
    };
    // The observation is made before the list so that its height can be set. It runs 34.1 mm, from
    // 95.2 to 129.3 mm, which keeps it above the date line at 150.3 mm.
    Element observation = value("OBS", 30.7, 95.2, 134.1);
    observation.height = 34.1;
    // The two guardian values are given a width of 0. In the frequency report's header, a width of
    // 0 makes the month's box grow to fit its name.
    std::vector<Element> title{
        label(33.9, 1.6, QStringLiteral("LISTA DE ESPERA - MATRICULA"), bold(20)),
        label(10.6, 27.8, QStringLiteral("NOME: "), plain(10)),
        value("NOME_ALUNO", 24.9, 27.8, 140.0),
        label(10.6, 33.9, QStringLiteral("DATA DE NASCIMENTO:"), plain(10)),
        value("DATA_NASC", 55.3, 33.9, 33.9),
        label(10.6, 42.3, QStringLiteral("RESPONSAVEL 1:"), plain(10)),
        value("RESPONSAVEL_1", 43.1, 42.3, 0),
        label(10.6, 50.8, QStringLiteral("RESPONSAVEL 2:"), plain(10)),
        value("RESPONSAVEL_2", 42.3, 50.8, 0),
        label(9.8, 58.5, QStringLiteral("Endereço:"), plain(10)),
        value("ENDERECO", 27.3, 58.5, 78.1),
        label(106.9, 58.5, QStringLiteral("Bairro:"), plain(10)),
        value("BAIRRO", 118.8, 58.5, 46.0),
        label(10.1, 64.6, QStringLiteral("Para ser matriculado(a) no:"), plain(10)),
        value("NOMES_SERIES", 53.4, 64.6, 111.4),
        label(10.1, 70.6, QStringLiteral("Na Escola/CMEI:"), plain(10)),
        value("NOME_ESCOLAS", 38.4, 70.6, 126.5),
        label(10.1, 76.7, QStringLiteral("Turno:"), plain(10)),
        value("NOMES_TURNOS", 24.9, 76.7, 80.4),
        label(10.1, 83.1, QStringLiteral("Contato:"), plain(10)),
        value("CONTATO_1", 24.9, 83.1, 45.2),
        label(10.1, 89.2, QStringLiteral("Contato:"), plain(10)),
        value("CONTATO_2", 24.9, 89.2, 45.2),
        label(9.8, 95.2, QStringLiteral("Observação:"), plain(10)),
        observation,
        label(130.4, 150.3, QStringLiteral("Taquarim,"), plain(10)),
        following(date(141.3, 150.3, plain(10))),
        label(141.3, 162.5, QStringLiteral("SEM VALOR"), bold(20)),
    };
    // No signature block is added here, unlike in the referral and the declarations.
    PlacementDocument::layOut(QuickRep1, PlacementDocument::municipalHeading(), std::move(title));
}
