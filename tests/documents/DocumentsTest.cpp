/*
 * Prints the enrolment documents to PDF and checks what they show, and where, by reading the text
 * back. The fixture seeds one referral request and one chair row, fixes the clock and opens the
 * three data sets the documents read. render writes a document into the temporary folder.
 * expectPlaced then compares each expected text's left edge to the margin and its top to a band's
 * top, within 0.5 mm. withSignature appends the heading and signature entries shared by several
 * documents, and a second fixture fills the demo data instead of the hand-written rows.
 */
#include "data/demo/DemoData.h"
#include "documents/RecordHistoryDocument.h"
#include "documents/U_RelCadastroEscolar.h"
#include "documents/U_RelComprovanteCadastro.h"
#include "documents/U_RelEncaminhamentoVaga.h"
#include "documents/U_RelProcuraVaga.h"
#include "documents/U_RelSemVaga.h"
#include "documents/WaitingListDocument.h"
#include "tests/fixtures/PdfText.h"
#include "tests/fixtures/ScreenFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Where the bands of the one-page documents start on the paper, in millimetres.
constexpr double kMargin = 10;
// Top of the title band on the paper: 10 + 38.9 = 48.9 mm.
constexpr double kTitleBand = kMargin + 38.9;
// Top of the footer band: 297 − 10 − 8.5 = 278.5 mm.
constexpr double kFooterBand = 297 - kMargin - 8.5;

// One expected text. Its horizontal position is checked as kMargin + left, while its vertical
// position is band + top. text is read as UTF-8, so accented literals match.
struct Placed {
    const char* text;
    double left; // from the band's left edge
    double top;  // from the band's top edge
    double band; // the band's top on the paper
};

class DocumentsTest : public ScreenFixture {
protected:
    // One request row, code 7, with RESPONSAVEL_2 left NULL, and one chair row. Each document
    // prints these values.
    void seed() override
    {
        database.execute(QStringLiteral(
            "INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_NASC, RESPONSAVEL_1, RESPONSAVEL_2, ENDERECO, "
            "BAIRRO, NOMES_SERIES, NOME_ESCOLAS, NOMES_TURNOS, CONTATO_1, CONTATO_2, NIS_ALUNO, OBS) VALUES (7, "
            "'ALICE MARTINS', '2020-11-29', 'LETICIA NUNES', NULL, 'RUA DAS FLORES 10', 'CENTRO', 'MATERNAL II', "
            "'E.M. CORA CORALINA', 'MATUTINO', '(62)99123-4567', '(62)98888-1111', '123.456.789-01', "
            "'IRMAO NA MESMA ESCOLA')"));
        database.execute(QStringLiteral("INSERT INTO PRESIDENTE (CODIGO_PRESIDENTE, NOME_PRESIDENTE, DATA_VIGENTE, "
                                        "ANO_VIGENTE) VALUES (1, 'SOFIA GOMES', 'GESTAO 2026', '2026')"));
    }

    // The base SetUp must run first so that dm and seams exist. The fixed clock moment is what the
    // documents print as their date line.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(9, 0));
        for (db::ClientDataSet* chain : {dm->cdsaluno, dm->cdsvagas, dm->cdspresidente})
            chain->open();
    }

    PdfText render(report::ReportForm& document)
    {
        // The file is named after the document's objectName, so a second render of the same
        // document overwrites the first.
        const QString path = folder.filePath(document.objectName() + QStringLiteral(".pdf"));
        EXPECT_TRUE(document.writePdf(path));
        return PdfText(path);
    }

    // The page count is only EXPECTed, but a missing text ASSERTs and leaves the helper, so later
    // entries are not checked against an absent word.
    static void expectPlaced(const PdfText& pdf, const std::vector<Placed>& layout, const char* document)
    {
        EXPECT_EQ(pdf.pages(), 1) << document;
        for (const Placed& p : layout) {
            const auto word = pdf.find(QString::fromUtf8(p.text));
            ASSERT_TRUE(word) << document << ": " << p.text;
            EXPECT_NEAR(word->left, kMargin + p.left, 0.5) << document << ": " << p.text;
            EXPECT_NEAR(word->top, p.band + p.top, 0.5) << document << ": " << p.text;
        }
    }

    // The signature block three of the documents share, and the heading of two of them.
    static std::vector<Placed> withSignature(std::vector<Placed> layout, bool municipalHeading = true)
    {
        // The heading entries are placed from the margin band, the top of the printable area,
        // rather than from the title band.
        if (municipalHeading)
            layout.insert(layout.end(), {{"PREFEITURA MUNICIPAL DE TAQUARIM", 41.0, 10.8, kMargin},
                                         {"SECRETARIA MUNICIPAL DE EDUCAÇÃO", 52.1, 19.1, kMargin},
                                         {"CNPJ/MF: 11.437.860/0001-52", 63.8, 25.4, kMargin}});
        // Signature entries shared by the documents; "1" is checked in the footer band.
        layout.insert(layout.end(),
                      {
                          {"Taquarim,", 18.8, 129.1, kTitleBand},
                          // "Taquarim," is wider than the 10.8 mm the layout leaves
                          // it: the date starts a blank after it.
                          {"13/12/2026", 18.8 + 15.4 + 1.0, 129.1, kTitleBand},
                          {"_____________________________________________________________", 37.0, 152.4, kTitleBand},
                          {"Presidente da Comissão de Cadastro e Matricula", 46.8, 162.7, kTitleBand},
                          {"GESTAO 2026", 126.7, 162.7, kTitleBand},
                          {"1", 179.9, 1.6, kFooterBand},
                      });
        return layout;
    }

    // Every PDF of a test goes here, and the directory is removed with the fixture.
    QTemporaryDir folder;
};

TEST_F(DocumentsTest, ReferralPrintsEveryValueInItsPlace)
{
    TRelEncaminhamento referral;
    const PdfText pdf = render(referral);
    expectPlaced(pdf,
                 withSignature({
                     {"ENCAMINHAMENTO PARA MATRICULA -", 10.6, 2.9, kTitleBand},
                     {"2026", 155.8, 2.9, kTitleBand},
                     {"ALUNO SEM CADASTRO", 51.3, 13.2, kTitleBand},
                     {"Venho através deste encaminhar o(a) aluno(a):", 8.2, 30.2, kTitleBand},
                     {"ALICE MARTINS", 8.2, 36.2, kTitleBand},
                     {"nascido(a) em", 8.2, 42.3, kTitleBand},
                     {"29/11/2020", 32.0, 42.3, kTitleBand},
                     {"Filho(a) de:", 57.1, 42.3, kTitleBand},
                     {"LETICIA NUNES", 8.2, 48.4, kTitleBand},
                     {"Endereço:", 8.2, 60.6, kTitleBand},
                     {"RUA DAS FLORES 10", 25.9, 60.6, kTitleBand},
                     {"Bairro:", 105.6, 60.6, kTitleBand},
                     {"CENTRO", 117.5, 60.6, kTitleBand},
                     {"Para ser matriculado(a) no:", 8.2, 66.7, kTitleBand},
                     {"MATERNAL II", 52.1, 66.7, kTitleBand},
                     {"Na Escola/CMEI:", 8.2, 72.8, kTitleBand},
                     {"E.M. CORA CORALINA", 37.0, 72.8, kTitleBand},
                     {"Periodo:", 7.9, 78.8, kTitleBand},
                     {"MATUTINO", 24.9, 78.8, kTitleBand},
                     {"(62)99123-4567", 24.9, 84.9, kTitleBand},
                     {"(62)98888-1111", 24.9, 91.0, kTitleBand},
                     {"Nis:", 8.2, 97.1, kTitleBand},
                     {"123.456.789-01", 24.9, 97.1, kTitleBand},
                     {"VÁLIDADE : 01 DIA UTIL", 133.6, 213.3, kTitleBand},
                 }),
                 "referral");
    // The chair's name is checked apart from the table, because only its top is fixed at 48.9 +
    // 158.5 = 207.4 mm. Its left must exceed 10 + 37 + 20 = 67 mm.
    const auto chair = pdf.find(QStringLiteral("SOFIA GOMES"));
    ASSERT_TRUE(chair);
    EXPECT_NEAR(chair->top, kTitleBand + 158.5, 0.5);
    EXPECT_GT(chair->left, kMargin + 37.0 + 20) << "centred in its box";
    EXPECT_TRUE(pdf.find(QStringLiteral("DOCUMENTOS NECESSÁRIOS PARA MATRÍCULA:")));
    EXPECT_TRUE(pdf.find(QStringLiteral("CARTÃO DO SUS;")));
}

TEST_F(DocumentsTest, ReferralFollowsTheChairsRowAndTheCurrentRequest)
{
    database.execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO) VALUES (8, 'BRUNO LIMA')"));
    database.execute(QStringLiteral("UPDATE PRESIDENTE SET ANO_VIGENTE = '2027'"));
    // Both data sets are refreshed to see the new row and the new year. locate then makes row 8
    // the current record, and that is the record the referral prints.
    dm->cdsaluno->refresh();
    dm->cdspresidente->refresh();
    ASSERT_TRUE(dm->cdsaluno->locate(QStringLiteral("CODIGO"), qint64(8)));
    TRelEncaminhamento referral;
    const PdfText pdf = render(referral);
    EXPECT_TRUE(pdf.find(QStringLiteral("2027")));
    EXPECT_TRUE(pdf.find(QStringLiteral("BRUNO LIMA")));
    EXPECT_FALSE(pdf.find(QStringLiteral("ALICE")));
    // Nothing of the request's empty values prints; the labels stay.
    EXPECT_TRUE(pdf.find(QStringLiteral("Filho(a) de:")));
    // Both contact labels still print although row 8 has no contacts.
    EXPECT_EQ(pdf.count(QStringLiteral("Contato:")), 2);
}

TEST_F(DocumentsTest, NoVacancyDeclaration)
{
    TRelDeclaracaoVaga declaration;
    const PdfText pdf = render(declaration);
    expectPlaced(pdf,
                 withSignature({
                     {"Declaramos pelos devidos fins que não consta vaga para o", 8.5, 19.6, kTitleBand},
                     {"no sistema de vagas informado", 8.7, 29.9, kTitleBand},
                     {"Endereço:", 8.7, 40.0, kTitleBand},
                     {"RUA DAS FLORES 10", 29.6, 40.0, kTitleBand},
                     {"Bairro:", 8.7, 51.1, kTitleBand},
                     {"CENTRO", 29.6, 51.1, kTitleBand},
                     {"Obs: As escolas informaram que não há vagas disponíveis.", 8.7, 66.4, kTitleBand},
                     {"Nome do Aluno", 8.5, 85.2, kTitleBand},
                     {"ALICE MARTINS", 38.6, 85.2, kTitleBand},
                     {"Nome Mãe:", 8.5, 91.8, kTitleBand},
                     {"LETICIA NUNES", 38.6, 91.8, kTitleBand},
                     {"Nome Pai:", 8.7, 98.4, kTitleBand},
                 }),
                 "declaration");
    // The sentence is wider than its room: the school starts a blank after its "o".
    const auto school = pdf.find(QStringLiteral("E.M. CORA CORALINA"));
    ASSERT_TRUE(school);
    EXPECT_NEAR(school->top, kTitleBand + 19.6, 0.5);
    // Expected left edge: 10 + 8.5 + 111.1 + 1.2 = 130.8 mm, within 0.3 mm.
    EXPECT_NEAR(school->left, kMargin + 8.5 + 111.1 + 1.2, 0.3);
    // The school prints twice, and the line above checks the occurrence on the sentence's line.
    EXPECT_EQ(pdf.count(QStringLiteral("CORA CORALINA")), 2);
}

TEST_F(DocumentsTest, LongSchoolNamePrintsWholeOnTheLineOfItsSentence)
{
    database.execute(QStringLiteral("UPDATE ENCAMINHAMENTO SET NOME_ESCOLAS = "
                                    "'E.M. PROFESSORA MARIA DA CONCEICAO ALMEIDA' WHERE CODIGO = 7"));
    dm->cdsaluno->refresh();
    TRelDeclaracaoVaga declaration;
    const PdfText pdf = render(declaration);
    // In 68.8 mm at 12 pt bold the name does not fit: it prints smaller, whole, on the
    // sentence's line; the wider second box (109.8 mm) holds it at its own size.
    const auto sentence = pdf.find(QStringLiteral("vaga para o"));
    ASSERT_TRUE(sentence);
    EXPECT_EQ(pdf.count(QStringLiteral("E.M. PROFESSORA MARIA DA CONCEICAO ALMEIDA")), 2);
    QList<PdfText::Word> first;
    for (const PdfText::Word& word : pdf.words())
        if (word.left > kMargin + 119.9 - 0.5 && std::abs(word.bottom - sentence->bottom) < 1.5)
            first << word;
    // Six words: E.M., PROFESSORA, MARIA, DA, CONCEICAO, ALMEIDA.
    ASSERT_EQ(first.size(), 6);
    for (const PdfText::Word& word : first) {
        // Each right edge must stay inside the box: 10 + 119.9 + 68.8 + 0.05 = 198.75 mm.
        EXPECT_LE(word.right, kMargin + 119.9 + 68.8 + 0.05) << qPrintable(word.text);
        EXPECT_NEAR(word.bottom, sentence->bottom, 0.6) << qPrintable(word.text) << ": on the sentence's line";
    }
    const auto atOwnSize = std::count_if(pdf.words().begin(), pdf.words().end(), [](const PdfText::Word& word) {
        // Only the second copy sits at 48.9 + 73 = 121.9 mm, so exactly one ALMEIDA matches there.
        return word.text == QStringLiteral("ALMEIDA") && std::abs(word.top - (kTitleBand + 73.0)) < 0.5;
    });
    EXPECT_EQ(atOwnSize, 1) << "the second box holds it in its place";
}

TEST_F(DocumentsTest, ReceiptNamesTheGuardianUnderTheLetterhead)
{
    TRelComprovanteCadastro receipt;
    const PdfText pdf = render(receipt);
    std::vector<Placed> layout = withSignature(
        {
            {"DECLARAÇÃO", 80.4, 1.6, kTitleBand},
            {"Declaramos pelos devidos fins que", 8.7, 9.0, kTitleBand},
            {"LETICIA NUNES", 9.0, 15.6, kTitleBand},
            {"Esteve presente nesta secretaria,", 8.7, 25.7, kTitleBand},
            {"Escola:", 8.7, 35.7, kTitleBand},
            {"E.M. CORA CORALINA", 24.3, 35.7, kTitleBand},
            {"Turno:", 8.7, 42.3, kTitleBand},
            {"MATUTINO", 24.3, 42.6, kTitleBand},
            {"Série:", 8.7, 48.9, kTitleBand},
            {"MATERNAL II", 24.3, 49.5, kTitleBand},
            {"Aluno:", 8.7, 56.4, kTitleBand},
            {"ALICE MARTINS", 24.3, 56.4, kTitleBand},
            {"RUA DAS FLORES 10", 29.6, 63.2, kTitleBand},
            {"CENTRO", 23.0, 69.6, kTitleBand},
            {"(62)99123-4567", 28.6, 76.5, kTitleBand},
            {"(62)98888-1111", 28.6, 83.6, kTitleBand},
            {"Obs: As escolas", 9.0, 100.3, kTitleBand},
            {"Sem Validade, somente comprovante de cadastro", 19.6, 199.0, kTitleBand},
        },
        false); // the letterhead is a picture
    // The municipal heading is left out, so its CNPJ line must be absent from the PDF as text.
    expectPlaced(pdf, layout, "receipt");
    EXPECT_FALSE(pdf.find(QStringLiteral("CNPJ/MF:")));
}

TEST_F(DocumentsTest, WaitingListSheet)
{
    TRelProcuraVaga sheet;
    const PdfText pdf = render(sheet);
    // The layout is given without withSignature, and only the first heading line is expected.
    expectPlaced(pdf,
                 {
                     {"PREFEITURA MUNICIPAL DE TAQUARIM", 41.0, 10.8, kMargin},
                     {"LISTA DE ESPERA - MATRICULA", 33.9, 1.6, kTitleBand},
                     {"NOME:", 10.6, 27.8, kTitleBand},
                     {"ALICE MARTINS", 24.9, 27.8, kTitleBand},
                     {"DATA DE NASCIMENTO:", 10.6, 33.9, kTitleBand},
                     {"29/11/2020", 55.3, 33.9, kTitleBand},
                     {"RESPONSAVEL 1:", 10.6, 42.3, kTitleBand},
                     {"LETICIA NUNES", 43.1, 42.3, kTitleBand},
                     {"RESPONSAVEL 2:", 10.6, 50.8, kTitleBand},
                     {"Endereço:", 9.8, 58.5, kTitleBand},
                     {"RUA DAS FLORES 10", 27.3, 58.5, kTitleBand},
                     {"CENTRO", 118.8, 58.5, kTitleBand},
                     {"MATERNAL II", 53.4, 64.6, kTitleBand},
                     {"E.M. CORA CORALINA", 38.4, 70.6, kTitleBand},
                     {"MATUTINO", 24.9, 76.7, kTitleBand},
                     {"(62)99123-4567", 24.9, 83.1, kTitleBand},
                     {"(62)98888-1111", 24.9, 89.2, kTitleBand},
                     {"Observação:", 9.8, 95.2, kTitleBand},
                     {"IRMAO NA MESMA ESCOLA", 30.7, 95.2, kTitleBand},
                     {"Taquarim,", 130.4, 150.3, kTitleBand},
                     {"13/12/2026", 130.4 + 15.4 + 1.0, 150.3, kTitleBand},
                     {"SEM VALOR", 141.3, 162.5, kTitleBand},
                 },
                 "waiting list");
    // The chair's signature lines must not appear on this sheet.
    EXPECT_FALSE(pdf.find(QStringLiteral("Presidente"))) << "no signature block";
    // "Para ser matriculado(a) no:" ends 0.7 mm short of the grade's place, less than a
    // blank: the grade starts a blank (1.0 mm at 10 pt) after it.
    const auto no = pdf.find(QStringLiteral("no: MATERNAL II"));
    ASSERT_TRUE(no);
    EXPECT_NEAR(pdf.find(QStringLiteral("MATERNAL II"))->left, no->right + 0.98, 0.05);
}

TEST_F(DocumentsTest, EmptyChairTablePrintsEmptyLines)
{
    database.execute(QStringLiteral("DELETE FROM PRESIDENTE"));
    // With no chair rows, the referral still renders. Only the chair's values vanish, while the
    // label and the request's data stay.
    dm->cdspresidente->refresh();
    TRelEncaminhamento referral;
    const PdfText pdf = render(referral);
    EXPECT_FALSE(pdf.find(QStringLiteral("SOFIA")));
    EXPECT_FALSE(pdf.find(QStringLiteral("2026"))) << "no year after the heading";
    EXPECT_TRUE(pdf.find(QStringLiteral("Presidente da Comissão de Cadastro e Matricula")));
    EXPECT_TRUE(pdf.find(QStringLiteral("ALICE MARTINS")));
}

// Fixture seeded by DemoData::fill instead of the hand-written rows. It overrides no SetUp, so its
// test opens the data sets itself, and the clock is not fixed.
class SampleDataDocumentsTest : public ScreenFixture {
protected:
    void seed() override { db::DemoData::fill(*database.connect(), 200, 1); }
};

// The sample data's chair prints whole where the documents sign: name, term and year.
TEST_F(SampleDataDocumentsTest, ChairPrintsWhole)
{
    for (db::ClientDataSet* chain : {dm->cdsaluno, dm->cdsvagas, dm->cdspresidente})
        chain->open();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("referral.pdf"));
    TRelEncaminhamento referral;
    ASSERT_TRUE(referral.writePdf(path));
    const PdfText pdf(path);
    // Each chair column's display text must be non-empty and must appear somewhere in the
    // referral.
    for (const char* column : {"NOME_PRESIDENTE", "DATA_VIGENTE", "ANO_VIGENTE"}) {
        const QString value = dm->cdspresidente->displayText(QString::fromLatin1(column));
        ASSERT_FALSE(value.isEmpty()) << column;
        EXPECT_TRUE(pdf.find(value)) << column << ": " << qPrintable(value);
    }
}

// A chair's term written as a whole date prints whole wherever the documents sign or
// head with it.
TEST_F(DocumentsTest, ATermWrittenAsADatePrintsWholeInEveryDocument)
{
    database.execute(QStringLiteral("UPDATE PRESIDENTE SET DATA_VIGENTE = '01 DE FEVEREIRO DE 2026'"));
    dm->cdspresidente->refresh();
    // Opened for the school form, the fourth document in the loop.
    dm->cds_cad_escolar_anual->open();
    TRelEncaminhamento referral;
    TRelDeclaracaoVaga declaration;
    TRelComprovanteCadastro receipt;
    TRelFichaEscolar form;
    for (report::ReportForm* document :
         std::initializer_list<report::ReportForm*>{&referral, &declaration, &receipt, &form}) {
        const PdfText pdf = render(*document);
        // The term prints exactly once per document, and no word may end beyond 10 + 190 + 0.05 =
        // 200.05 mm.
        EXPECT_EQ(pdf.count(QStringLiteral("01 DE FEVEREIRO DE 2026")), 1) << qPrintable(document->objectName());
        for (const PdfText::Word& word : pdf.words())
            EXPECT_LE(word.right, kMargin + 190 + 0.05) << qPrintable(document->objectName());
    }
}

// The change history: a long address changed at its end shows the change, and the
// column titles head every page.
TEST_F(DocumentsTest, HistoryShowsTheEndOfLongValuesAndItsTitlesOnEveryPage)
{
    // An in-memory data set with ten text columns of length 300, filled by openOn rather than read
    // from the database.
    db::ClientDataSet rows(QStringLiteral("cdshistorico"));
    for (const char* column :
         {"DATA", "HORA", "USUARIO", "ESTACAO", "ACAO", "CAMPO", "ANTES", "DEPOIS", "USUARIO_BANCO", "ENDERECO"})
        rows.addField(db::Field::data(QString::fromLatin1(column), db::FieldType::Text, 300));
    const QString street = QStringLiteral("RUA PROFESSORA MARIA DA CONCEICAO ALMEIDA DOS SANTOS, 1500, BLOCO B, "
                                          "CONDOMINIO RESIDENCIAL JARDIM DAS PALMEIRAS, APTO ");
    std::vector<std::vector<db::Value>> lines;
    // Forty rows whose before and after values differ only at their very end ("12" against "21").
    // HORA runs "09:00" to "09:39" through the zero-padded arg.
    for (int n = 0; n < 40; ++n)
        lines.push_back({QStringLiteral("13/12/2026"), QStringLiteral("09:%1").arg(n, 2, 10, QLatin1Char('0')),
                         QStringLiteral("CLARA"), QStringLiteral("SECRETARIA-01"), QStringLiteral("alteração"),
                         QStringLiteral("ENDERECO"), street + QStringLiteral("12"), street + QStringLiteral("21"),
                         QStringLiteral("QUADRIVIO"), QStringLiteral("SECRETARIA-01")});
    rows.openOn(lines);
    TRelHistorico history(&rows, QStringLiteral("Cadastro nº 1: ANA"));
    const PdfText pdf = render(history);
    // At least two pages are needed for the per-page title checks to mean anything.
    ASSERT_GE(pdf.pages(), 2);
    for (int page = 1; page <= pdf.pages(); ++page) {
        EXPECT_EQ(pdf.count(QStringLiteral("Antes"), page), 1) << page;
        EXPECT_EQ(pdf.count(QStringLiteral("Depois"), page), 1) << page;
    }
    // Forty matches show that the end of each long value is printed for every row.
    EXPECT_EQ(pdf.count(QStringLiteral("APTO 12")), 40) << "the value before";
    EXPECT_EQ(pdf.count(QStringLiteral("APTO 21")), 40) << "the value after";
    EXPECT_EQ(pdf.count(QStringLiteral("QUADRIVIO")), 40) << "the database login";
}

// A group of the waiting list that goes on over a page break has its school, grade and
// shift again at the top of the next page.
TEST_F(DocumentsTest, WaitingListGroupsCarryTheirHeadingOntoTheNextPage)
{
    // Sixty waiting rows, codes 100 to 159, all in one school, grade and shift, enough to cross a
    // page break in a single group.
    for (int code = 100; code < 160; ++code)
        database.execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_ATENDIMENTO, STATUS, "
                                        "NOME_ESCOLAS, NOMES_SERIES, NOMES_TURNOS) VALUES (%1, 'CRIANCA %1', "
                                        "'2026-01-01', 'AGUARDANDO', 'CMEI GIRASSOL', 'MATERNAL I', 'INTEGRAL')")
                             .arg(code));
    dm->cdsaluno->refresh();
    TRelFilaEspera list;
    const PdfText pdf = render(list);
    ASSERT_GE(pdf.pages(), 2);
    for (int page = 1; page <= pdf.pages(); ++page) {
        // The group heading joins school, grade and shift with " - ", and it must appear once on
        // every page together with the "Posição" column title.
        EXPECT_EQ(pdf.count(QStringLiteral("CMEI GIRASSOL - MATERNAL I - INTEGRAL"), page), 1) << page;
        EXPECT_EQ(pdf.count(QStringLiteral("Posição"), page), 1) << page;
    }
}

} // namespace
