/*
 * Builds the referral of the current request's child to a school. A list of labelled values from
 * cdsaluno fills the left side of the page, and a framed box on the right lists the documents to
 * bring. The title line takes the current year from the chair's dataset. A signature block is
 * added before the content is laid out under the municipal heading.
 */
#include "documents/U_RelEncaminhamentoVaga.h"

#include "data/U_Modulo.h"
#include "documents/PlacementDocument.h"

using namespace report;

namespace {

// The documents to bring, drawn as text in the box the layout gives them.
Element documentsNeeded()
{
    // The box starts at 78.8 mm, level with the "Periodo" row, and runs 44.4 mm down to 123.2 mm.
    // It starts at 108.2 mm; the values beside it end at 24.9 + 79.1 = 104.0 mm, leaving 4.2 mm
    // between them and the box.
    return framed(box(108.2, 78.8, 72.0, 44.4,
                      QStringLiteral("DOCUMENTOS NECESSÁRIOS PARA MATRÍCULA:\n"
                                     "• CERTIDÃO DE NASCIMENTO E CPF (SE TIVER);\n"
                                     "• NÚMERO DO NIS;\n"
                                     "• CARTÃO DO SUS;\n"
                                     "• COMPROVANTE DE RESIDÊNCIA;\n"
                                     "• RG E CPF DOS RESPONSÁVEIS;\n"
                                     "• DECLARAÇÃO DE TRANSFERÊNCIA (ALUNOS DO ENSINO FUNDAMENTAL)."),
                      bold(8)));
}

} // namespace

TRelEncaminhamento::TRelEncaminhamento(QObject* parent)
    : ReportForm(parent, QStringLiteral("RelEncaminhamento"), QStringLiteral("Encaminhamento para Matricula"))
{
    // Every value reads the current row of cdsaluno.
    db::ClientDataSet* request = DM->cdsaluno;
    // A value starts a blank after its label when the label runs into its place.
    auto value = [request](const char* column, double left, double top, double width) {
        // Values are 10-point bold, matching the 10-point plain labels.
        return following(field(request, QString::fromLatin1(column), left, top, width, bold(10)));
    };
    // The year follows the 20-point title in the same font. Both guardians' names get a line of
    // their own under "Filho(a) de:", at 48.4 and 54.5 mm.
    std::vector<Element> title{
        label(10.6, 2.9, QStringLiteral("ENCAMINHAMENTO PARA MATRICULA - "), bold(20)),
        following(field(DM->cdspresidente, QStringLiteral("ANO_VIGENTE"), 155.8, 2.9, 42.6, bold(20))),
        label(51.3, 13.2, QStringLiteral("ALUNO SEM CADASTRO"), bold(20)),
        label(8.2, 30.2, QStringLiteral("Venho através deste encaminhar o(a) aluno(a):"), plain(10)),
        value("NOME_ALUNO", 8.2, 36.2, 155.0),
        label(8.2, 42.3, QStringLiteral("nascido(a) em"), plain(10)),
        value("DATA_NASC", 32.0, 42.3, 23.5),
        label(57.1, 42.3, QStringLiteral("Filho(a) de:"), plain(10)),
        value("RESPONSAVEL_1", 8.2, 48.4, 154.8),
        value("RESPONSAVEL_2", 8.2, 54.5, 155.0),
        label(8.2, 60.6, QStringLiteral("Endereço:"), plain(10)),
        value("ENDERECO", 25.9, 60.6, 78.1),
        label(105.6, 60.6, QStringLiteral("Bairro:"), plain(10)),
        value("BAIRRO", 117.5, 60.6, 46.0),
        label(8.2, 66.7, QStringLiteral("Para ser matriculado(a) no:"), plain(10)),
        value("NOMES_SERIES", 52.1, 66.7, 87.8),
        label(8.2, 72.8, QStringLiteral("Na Escola/CMEI:"), plain(10)),
        value("NOME_ESCOLAS", 37.0, 72.8, 102.9),
        label(7.9, 78.8, QStringLiteral("Periodo:"), plain(10)),
        value("NOMES_TURNOS", 24.9, 78.8, 79.1),
        label(7.9, 84.9, QStringLiteral("Contato:"), plain(10)),
        value("CONTATO_1", 24.9, 84.9, 79.1),
        label(7.9, 91.0, QStringLiteral("Contato:"), plain(10)),
        value("CONTATO_2", 24.9, 91.0, 79.1),
        label(8.2, 97.1, QStringLiteral("Nis:"), plain(10)),
        value("NIS_ALUNO", 24.9, 97.1, 79.1),
        documentsNeeded(),
        label(133.6, 213.3, QStringLiteral("VÁLIDADE : 01 DIA UTIL"), bold(12)),
    };
    // This appends to title, so it must run before title is moved into layOut.
    PlacementDocument::addSignatureBlock(title);
    PlacementDocument::layOut(QuickRep1, PlacementDocument::municipalHeading(), std::move(title));
}
