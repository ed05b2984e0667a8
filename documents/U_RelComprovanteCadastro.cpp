/*
 * Builds the declaration given to the guardian who registered a request. It takes the request's
 * guardian, school, shift, series, child, address and contacts from the current row of cdsaluno. A
 * signature block is added before the content is laid out under the letterhead heading.
 */
#include "documents/U_RelComprovanteCadastro.h"

#include "data/U_Modulo.h"
#include "documents/PlacementDocument.h"

using namespace report;

TRelComprovanteCadastro::TRelComprovanteCadastro(QObject* parent)
    : ReportForm(parent, QStringLiteral("RelComprovanteCadastro"), QStringLiteral("Comprovante de Cadastro"))
{
    // Every value reads the current row of cdsaluno, so the receipt shows whichever request is
    // selected when it is built.
    db::ClientDataSet* request = DM->cdsaluno;
    // A value starts a blank after its label when the label runs into its place.
    auto value = [request](const char* column, double left, double top, double width) {
        // Values are 12-point bold, matching the 12-point plain labels.
        return following(field(request, QString::fromLatin1(column), left, top, width, bold(12)));
    };
    // The guardian who came is the one the receipt names, not the child.
    std::vector<Element> title{
        label(80.4, 1.6, QStringLiteral("DECLARAÇÃO"), bold(16)),
        label(8.7, 9.0, QStringLiteral("Declaramos pelos devidos fins que "), plain(12)),
        value("RESPONSAVEL_1", 9.0, 15.6, 143.7),
        label(8.7, 25.7,
              QStringLiteral("Esteve presente nesta secretaria, para concorrer a vaga para matrícula do ano corrente"),
              plain(12)),
        label(8.7, 35.7, QStringLiteral("Escola:"), plain(12)),
        value("NOME_ESCOLAS", 24.3, 35.7, 86.0),
        label(8.7, 42.3, QStringLiteral("Turno:"), plain(12)),
        value("NOMES_TURNOS", 24.3, 42.6, 86.0),
        label(8.7, 48.9, QStringLiteral("Série:"), plain(12)),
        value("NOMES_SERIES", 24.3, 49.5, 86.0),
        label(8.7, 56.4, QStringLiteral("Aluno:"), plain(12)),
        value("NOME_ALUNO", 24.3, 56.4, 105.0),
        label(8.7, 63.0, QStringLiteral("Endereço:"), plain(12)),
        value("ENDERECO", 29.6, 63.2, 105.0),
        label(8.7, 69.6, QStringLiteral("Bairro:"), plain(12)),
        value("BAIRRO", 23.0, 69.6, 76.7),
        label(9.0, 76.5, QStringLiteral("Contatos:"), plain(12)),
        value("CONTATO_1", 28.6, 76.5, 54.2),
        label(9.0, 83.9, QStringLiteral("Contatos:"), plain(12)),
        value("CONTATO_2", 28.6, 83.6, 54.2),
        label(9.0, 100.3, QStringLiteral("Obs: As escolas informaram que não há vagas disponíveis. "), plain(12)),
        label(19.6, 199.0, QStringLiteral("Sem Validade, somente comprovante de cadastro"), bold(18)),
    };
    // This appends to title, so it must run before title is moved into layOut below.
    PlacementDocument::addSignatureBlock(title);
    // This uses the letterhead heading, where the referral and the no-vacancy declaration use the
    // municipal one.
    PlacementDocument::layOut(QuickRep1, PlacementDocument::letterheadHeading(), std::move(title));
}
