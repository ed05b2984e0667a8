#include "documents/U_RelCadastroAlunoFicha.h"

#include "data/U_Modulo.h"
#include "documents/PlacementDocument.h"

using namespace report;

TRelCadastroAlunoFicha::TRelCadastroAlunoFicha(QObject* parent)
    : ReportForm(parent, QStringLiteral("RelCadastroAlunoFicha"), QStringLiteral("SME - FICHA DE CADASTRO ESCOLAR"))
{
    db::ClientDataSet* registration = DM->cds_cad_escolar_anual;
    // A value starts a blank after its label when the label runs into its place.
    auto value = [registration](const char* column, double left, double top, double width, double points = 12) {
        return following(field(registration, QString::fromLatin1(column), left, top, width, bold(points)));
    };
    auto text = [](double left, double top, const char* words) {
        return label(left, top, QString::fromUtf8(words), plain(12));
    };
    // Each label comes before its value, so that a value moves off a label that is too
    // long rather than the other way round.
    std::vector<Element> title{
        label(64, 2, QStringLiteral("FICHA DE CADASTRO"), bold(16)),
        text(4, 14, "CODIGO:"),
        value("CODIGO", 24, 13, 30),
        text(55, 14, "DATA CADASTRO:"),
        value("DATA_ATENDIMENTO", 94, 13, 33),
        text(131, 14, "DN:"),
        value("DATA_NASC", 140, 13, 30),
        text(4, 24, "NOME:"),
        value("NOME_ALUNO", 20, 22, 167, 16),
        text(4, 34, "ENDEREÇO:"),
        value("ENDERECO", 31, 34, 105),
        text(4, 40, "BAIRRO:"),
        value("BAIRRO", 23, 40, 77),
        text(4, 47, "MAE:"),
        value("RESPONSAVEL_1", 17, 47, 102),
        text(120, 48, "TEL:"),
        value("CONTATO_1", 131, 47, 54),
        text(4, 54, "PAI:"),
        value("RESPONSAVEL_2", 17, 54, 102),
        text(120, 54, "TEL:"),
        value("CONTATO_2", 131, 54, 54),
        text(4, 62, "CPF:"),
        value("CPF", 16, 61, 38),
        text(4, 68, "NIS:"),
        value("NIS_ALUNO", 16, 68, 38),
        text(4, 75, "SUS:"),
        value("NUM_SUS", 16, 75, 38),
        text(4, 82, "DEFICIENCIA?:"),
        value("DEFICIENCIA", 36, 82, 151),
        label(14, 116, QStringLiteral("Taquarim,"), plain(10)),
        following(date(25, 116, plain(10))),
        // The signature line is cut at the width the layout gives it.
        box(36, 127, 113, 0, QString(61, u'_'), plain(10)),
        label(20, 199, QStringLiteral("Sem Validade, somente comprovante de cadastro"), bold(18)),
    };
    PlacementDocument::layOut(QuickRep1, PlacementDocument::municipalHeading(), std::move(title));
}
