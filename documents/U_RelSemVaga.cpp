/*
 * Builds the declaration that the wanted school has no vacancy, from the current row of cdsaluno.
 * It writes the school, address, child and parents under 12-point text, adds a signature block,
 * and lays the content out under the municipal heading.
 */
#include "documents/U_RelSemVaga.h"

#include "data/U_Modulo.h"
#include "documents/PlacementDocument.h"

using namespace report;

TRelDeclaracaoVaga::TRelDeclaracaoVaga(QObject* parent)
    : ReportForm(parent, QStringLiteral("RelDeclaracaoVaga"), QStringLiteral("Declaracao Sem Vaga"))
{
    db::ClientDataSet* request = DM->cdsaluno;
    // A value starts a blank after its label when the label runs into its place.
    auto value = [request](const char* column, double left, double top, double width) {
        // Values are 12-point bold, the size of the declaration's text.
        return following(field(request, QString::fromLatin1(column), left, top, width, bold(12)));
    };
    // NOME_ESCOLAS is printed twice: once inside the opening sentence at 119.9 mm, and again under
    // the "Obs" line at 73.0 mm.
    std::vector<Element> title{
        label(8.5, 19.6, QStringLiteral("Declaramos pelos devidos fins que não consta vaga para o"), plain(12)),
        value("NOME_ESCOLAS", 119.9, 19.6, 68.8),
        label(8.7, 29.9, QStringLiteral("no sistema de vagas informado pelas escolas mais próxima da sua residência"),
              plain(12)),
        label(8.7, 40.0, QStringLiteral("Endereço:"), plain(12)),
        value("ENDERECO", 29.6, 40.0, 159.0),
        label(8.7, 51.1, QStringLiteral("Bairro:"), plain(12)),
        value("BAIRRO", 29.6, 51.1, 159.0),
        label(8.7, 66.4, QStringLiteral("Obs: As escolas informaram que não há vagas disponíveis. "), plain(12)),
        value("NOME_ESCOLAS", 8.7, 73.0, 109.8),
        label(8.5, 85.2, QStringLiteral("Nome do Aluno"), plain(12)),
        value("NOME_ALUNO", 38.6, 85.2, 143.7),
        label(8.5, 91.8, QStringLiteral("Nome Mãe:"), plain(12)),
        value("RESPONSAVEL_1", 38.6, 91.8, 143.7),
        label(8.7, 98.4, QStringLiteral("Nome Pai:"), plain(12)),
        value("RESPONSAVEL_2", 38.6, 98.7, 143.7),
    };
    // This appends to title, so it must run before title is moved into layOut.
    PlacementDocument::addSignatureBlock(title);
    PlacementDocument::layOut(QuickRep1, PlacementDocument::municipalHeading(), std::move(title));
}
