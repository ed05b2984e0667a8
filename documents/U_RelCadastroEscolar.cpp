/*
 * Builds the registration form of the current annual registration and, below a cut line, the
 * receipt the family keeps, as one title under the department's heading. form() and receipt() each
 * return the elements of their half, reading the registration row and, in turn, the chair's
 * dataset and the school calendar. The constructor joins the two lists and passes them with
 * heading() to PlacementDocument::layOut. The form runs from 3 to 104 mm and the receipt from 112
 * to 191 mm, with a row of '>' at 112 mm marking where to cut.
 */
#include "documents/U_RelCadastroEscolar.h"

#include "data/U_Modulo.h"
#include "documents/Artwork.h"
#include "documents/Department.h"
#include "documents/PlacementDocument.h"

using namespace report;

namespace {

// A signature line of underscores, cut at the width the layout gives it, that starts a
// blank after its label when the label runs into it.
Element signatureLine(double left, double top, double width, int underscores)
{
    // The box is given no height, and the count of underscores sets how long the line can be:
    // signatureLine(51, 95, 74, 39) puts 39 underscores into 74 mm.
    return following(box(left, top, width, 0, QString(underscores, u'_'), plain(10)));
}

// The department's heading with its state, address and contacts.
Band heading()
{
    // The band is 38.9 mm tall so that both pictures fit: the logo ends at 1 + 29.9 = 30.9 mm and
    // the coat of arms at 4 + 29.9 = 33.9 mm. The texts sit between the two pictures, the logo on
    // the right at 156 mm and the coat of arms on the left at 5 mm.
    return Band{BandKind::PageHeader,
                38.9,
                FrameAll,
                {
                    picture(Artwork::logo(), 156, 1, 30.4, 29.9),
                    picture(Artwork::coatOfArms(), 5, 4, 30.7, 29.9),
                    label(41, 4, QStringLiteral("PREFEITURA MUNICIPAL DE TAQUARIM"), bold(18)),
                    // Low enough to clear the descenders of the line above.
                    label(49, 11.4, QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO"), bold(12)),
                    label(64, 18, QStringLiteral("ESTADO DE SERRA ALTA"), bold(12)),
                    label(51, 25, Department::address(), bold(8)),
                    label(37, 31, Department::contacts(), bold(8)),
                }};
}

// The form the clerk fills in with the family.
std::vector<Element> form(db::ClientDataSet* registration, db::ClientDataSet* chair)
{
    // A value starts a blank after its label when the label runs into its place.
    auto value = [registration](const char* column, double left, double top, double width) {
        // Column names are plain ASCII, so fromLatin1 reads them as written.
        return following(field(registration, QString::fromLatin1(column), left, top, width, bold(10)));
    };
    // The label texts carry accented letters, so they are read as UTF-8, unlike the column names.
    auto text = [](double left, double top, const char* words) {
        return label(left, top, QString::fromUtf8(words), plain(10));
    };
    // The rows stand about 7 to 9 mm apart, and a value sits at the same top as its label. The
    // chair's DATA_VIGENTE follows the title in the same 20-point bold so that they read as one
    // heading.
    return {
        label(28, 3, QStringLiteral("CADASTRO ESCOLAR - "), bold(20)),
        following(field(chair, QStringLiteral("DATA_VIGENTE"), 115, 3, 62, bold(20))),
        label(8, 13, QStringLiteral("FICHA DE INSCRIÇÃO DO CANDIDATO - INSCRIÇÃO: Nº "), bold(10)),
        value("CONTROLE_INTERNO", 106, 13, 45),
        text(8, 22, "Posto:"),
        value("NOME_ESCOLA", 19, 22, 102),
        text(142, 22, "Municipio: TAQUARIM/SA"),
        text(8, 29, "Vaga Solitidada:"),
        value("NOME_SERIE", 35, 29, 86),
        text(8, 36, "Nas vagas para creche o responsavel apresentou declaração de traballho?"),
        value("DECL_TRABALHO", 123, 36, 24),
        text(8, 44, "Nome do(a) Candidato(a):"),
        value("NOME_ALUNO", 49, 44, 101),
        text(8, 53, "nascido(a) em"),
        value("DATA_NASC", 32, 53, 24),
        text(57, 53, "(Data base: Candidato que completar a idadte ate 31/03 do ano subsequente)."),
        text(8, 62, "Endereço Completo (Rua):"),
        value("ENDERECO", 51, 62, 79),
        text(8, 69, "Bairro:"),
        value("BAIRRO", 20, 69, 52),
        text(74, 69, "Contato:"),
        value("CONTATO_1", 89, 69, 42),
        text(8, 76, "Comprovante de residencia:"),
        value("DECL_ENDERECO", 52, 76, 42),
        text(8, 83, "Informações sobre o tipo de deficiencia e/ou transtornos globais do desenvolvimento do candidato"),
        text(8, 89, "Qual?"),
        value("DEFICIENCIA", 19, 89, 138),
        text(8, 95, "Assinatura do cadastrante:"),
        signatureLine(51, 95, 74, 39),
        text(127, 95, "Data:"),
        value("DATA_ATENDIMENTO", 137, 95, 34),
        text(8, 104, "Assinatura do servidor responsavel pelo cadastramento"),
        signatureLine(96, 104, 75, 42),
    };
}

// The receipt below the cut line, with the enrolment periods of the school calendar.
std::vector<Element> receipt(db::ClientDataSet* registration, db::ClientDataSet* calendar)
{
    // The receipt repeats the form's school, number, name, date and requested place from the same
    // registration row.
    auto value = [registration](const char* column, double left, double top, double width) {
        return following(field(registration, QString::fromLatin1(column), left, top, width, bold(10)));
    };
    // Unlike the form's text, this lambda takes a font, because the receipt mixes 11-, 10- and
    // 8-point lines.
    auto text = [](double left, double top, const char* words, Font font) {
        return label(left, top, QString::fromUtf8(words), std::move(font));
    };
    // The enrolment dates come from the school calendar, not from the registration, in the 8-point
    // bold of the lines around them.
    auto period = [calendar](const char* column, double left, double top, double width) {
        return following(field(calendar, QString::fromLatin1(column), left, top, width, bold(8)));
    };
    // 87 '>' at 112 mm fall between the form's last line at 104 mm and the receipt's title at 118
    // mm, as the line to cut along. Each enrolment row is a start date, "A", then an end date.
    return {
        label(2, 112, QString(87, u'>'), bold(10)),
        text(7, 118, "RECIBO DE INSCRIÇÃO DO CANDIDATO - GUARDÁ-LO PARA EVENTUAL COMPROVAÇÃO", bold(11)),
        text(10, 129, "POSTO:", plain(10)),
        value("NOME_ESCOLA", 25, 129, 79),
        text(106, 129, "INSCRIÇÃO Nº", plain(10)),
        value("CONTROLE_INTERNO", 131, 129, 40),
        text(10, 136, "Nome do Candidato", plain(10)),
        value("NOME_ALUNO", 42, 136, 129),
        text(10, 144, "Assinatura do servidor", plain(10)),
        signatureLine(45, 144, 74, 39),
        text(128, 144, "Data:", plain(10)),
        value("DATA_ATENDIMENTO", 138, 144, 33),
        text(10, 152, "Vaga Solicitada:", plain(10)),
        value("NOME_SERIE", 37, 152, 86),
        text(10, 161, "QUALQUER INFORMAÇÃO OU DOCUMENTOS FALSO TORNARÁ NULO O CADASTRO DO CANDIDATO", plain(10)),
        text(10, 167, "ATENÇÃO PARA A DATA DA MATRICULA", bold(10)),
        text(10, 173, "> 1º Terá vaga assegurada o candidato cadastrado que efetuara a matricula no prazo abaixo.*",
             plain(8)),
        text(10, 179,
             "> 2º - O candidato que não realizar a matrícula no prazo previsto será reencaminhado para escola onde "
             "houver vaga remanescente.",
             plain(8)),
        text(10, 185, "*MATRICULA . ED. INFANTIL - ", bold(8)),
        period("DATA_I_E_I", 53, 185, 16),
        text(71, 185, "A", bold(8)),
        period("DATA_F_E_I", 75, 185, 17),
        text(10, 191, "*MATRICULA ED. FUNDAMENTAL - ", bold(8)),
        period("DATA_I_E_F", 60, 191, 17),
        text(77, 191, "A", bold(8)),
        period("DATA_F_E_F", 81, 191, 18),
    };
}

} // namespace

TRelFichaEscolar::TRelFichaEscolar(QObject* parent)
    : ReportForm(parent, QStringLiteral("RelFichaEscolar"), QStringLiteral("SME - CADASTRO ESCOLAR CMEI"))
{
    // The form and the receipt both read whichever registration row is current in this dataset.
    db::ClientDataSet* registration = DM->cds_cad_escolar_anual;
    std::vector<Element> title = form(registration, DM->cdspresidente);
    // The receipt is appended after the form, so each receipt label still comes before its value,
    // the order in which following() places values.
    for (Element& element : receipt(registration, DM->cds_cad_cronograma_escolar))
        title.push_back(std::move(element));
    // This uses the file's own heading(), with state, address and contacts, instead of one of
    // PlacementDocument's headings.
    PlacementDocument::layOut(QuickRep1, heading(), std::move(title));
}
