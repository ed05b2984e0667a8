// The registration form with its receipt, the registration sheet and the registration
// list, printed from the annual registrations and read back from their PDFs.
#include "documents/DocumentRegistry.h"
#include "documents/U_RelCadastroAlunoFicha.h"
#include "documents/U_RelCadastroEscolar.h"
#include "documents/U_RelPesquisaCadastroEscolar.h"
#include "tests/fixtures/PdfText.h"
#include "tests/fixtures/ScreenFixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Where the bands of the one-page documents start on the paper, in millimetres.
constexpr double kMargin = 10;
// The title band's top on the paper: 10 + 38.9 = 48.9 mm.
constexpr double kTitleBand = kMargin + 38.9;
// The page footer band's top: 297 mm paper height, minus the 10 mm bottom margin and the 8.5 mm
// band, gives 278.5 mm.
constexpr double kFooterBand = 297 - kMargin - 8.5;
// The list's first row, under its page header and column titles.
constexpr double kListTitles = kMargin + 35;
// The list's first row is 6 mm under its column titles: 45 + 6 = 51 mm.
constexpr double kListRows = kListTitles + 6;

// One expected text. Its place is an offset inside a band, plus the band's top on the paper.
struct Placed {
    const char* text;
    // expectPlaced adds kMargin to this.
    double left; // from the band's left edge
    double top;  // from the band's top edge
    // One of the band constants above.
    double band; // the band's top on the paper
    // The label before the text on its line when that label is wider than the room the
    // layout leaves it: the text then starts a blank after the label instead.
    const char* after = nullptr;
};

// One occurrence of a phrase: its first word, and where its last word ends.
struct Occurrence {
    // Holds the page and the top-left of the phrase's first word.
    PdfText::Word first;
    // Where the last word ends; expectPlaced uses it to measure the gap after a label.
    double right = 0;
};

// Finds a phrase by matching consecutive extracted words exactly, all on the first word's page. A
// phrase the PDF splits differently from its blanks is never found.
QList<Occurrence> occurrences(const PdfText& pdf, const QString& phrase)
{
    const QStringList parts = phrase.split(u' ', Qt::SkipEmptyParts);
    const QList<PdfText::Word>& words = pdf.words();
    QList<Occurrence> found;
    // Every start position is tried, so overlapping and repeated occurrences are all returned.
    for (qsizetype i = 0; i + parts.size() <= words.size(); ++i) {
        bool all = true;
        for (qsizetype k = 0; k < parts.size() && all; ++k)
            all = words[i + k].text == parts[k] && words[i + k].page == words[i].page;
        if (all)
            found << Occurrence{words[i], words[i + parts.size() - 1].right};
    }
    return found;
}

// The occurrence of a phrase that starts nearest a point on the paper.
std::optional<Occurrence> nearest(const PdfText& pdf, const QString& phrase, double left, double top)
{
    const QList<Occurrence> found = occurrences(pdf, phrase);
    if (found.isEmpty())
        return std::nullopt;
    // Distance from the first word's top-left to the point decides; on a tie, the earlier
    // occurrence wins.
    return *std::min_element(found.begin(), found.end(), [&](const Occurrence& a, const Occurrence& b) {
        return std::hypot(a.first.left - left, a.first.top - top) < std::hypot(b.first.left - left, b.first.top - top);
    });
}

// Each text within half a millimetre of its place; a text printed twice is checked at
// the occurrence nearest its place.
void expectPlaced(const PdfText& pdf, const std::vector<Placed>& layout)
{
    for (const Placed& p : layout) {
        // For example, an entry at (28, 3) in the title band is expected at left 38 mm and top
        // 51.9 mm.
        const double left = kMargin + p.left;
        const double top = p.band + p.top;
        const auto text = nearest(pdf, QString::fromUtf8(p.text), left, top);
        // ASSERT_TRUE returns from this helper only, so a missing text skips the rest of the
        // layout entries.
        ASSERT_TRUE(text) << p.text;
        EXPECT_NEAR(text->first.top, top, 0.5) << p.text;
        if (!p.after) {
            EXPECT_NEAR(text->first.left, left, 0.5) << p.text;
            continue;
        }
        const auto label = nearest(pdf, QString::fromUtf8(p.after), left, top);
        ASSERT_TRUE(label) << p.after;
        // With a label, the text must begin past both its own place and the label's end (each less
        // 0.5 mm), and within 2.5 mm of the label's end. A label ending at 135 mm allows a start
        // between 135.5 and 137.5.
        EXPECT_GT(text->first.left, std::max(left - 0.5, label->right + 0.5)) << p.text;
        EXPECT_LT(text->first.left, label->right + 2.5) << p.text;
    }
}

class StudentDocumentsTest : public ScreenFixture {
protected:
    void seed() override
    {
        // The one registration every document prints from, with each field the form and the sheet
        // show.
        database.execute(QStringLiteral(
            "INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, DATA_ATENDIMENTO, NOME_ALUNO, DATA_NASC, CPF, NIS_ALUNO, "
            "ENDERECO, BAIRRO, RESPONSAVEL_1, CONTATO_1, RESPONSAVEL_2, CONTATO_2, ANO_BASE, NOME_ESCOLA, "
            "NOME_SERIE, NOME_TURNO, DECL_TRABALHO, DECL_ENDERECO, NUM_SUS, DEFICIENCIA, CONTROLE_INTERNO) VALUES "
            "(7, '2026-11-30', 'ALICE MARTINS', '2021-03-15', '123.456.789-09', '12345678901', 'RUA DAS FLORES 10', "
            "'CENTRO', 'LETICIA NUNES', '(31)99123-4567', 'PAULO MARTINS', '(31)98888-1111', '2031', "
            "'CMEI GIRASSOL', 'MATERNAL II', 'MATUTINO', 'SIM', 'NAO', '700000000000001', 'BAIXA VISAO', 'R0042')"));
        // The PRESIDENTE row whose DATA_VIGENTE text the form's title prints, instead of the
        // registration's ANO_BASE.
        database.execute(QStringLiteral("INSERT INTO PRESIDENTE (CODIGO_PRESIDENTE, NOME_PRESIDENTE, DATA_VIGENTE, "
                                        "ANO_VIGENTE) VALUES (1, 'SOFIA GOMES', 'GESTAO 2026', '2025')"));
        // The calendar's first row is the one the receipt prints.
        database.execute(QStringLiteral("UPDATE CAD_ESCOLAR_CRON SET DATA_I_E_I = '2027-02-01', DATA_F_E_I = "
                                        "'2027-02-12', DATA_I_E_F = '2027-01-18', DATA_F_E_F = '2027-01-29'"));
        // A second calendar row with 2028 dates; the form must print only the first row's.
        database.execute(QStringLiteral("INSERT INTO CAD_ESCOLAR_CRON (ID, DATA_I_E_I, DATA_F_E_I, DATA_I_E_F, "
                                        "DATA_F_E_F) VALUES (2, '2028-02-01', '2028-02-12', '2028-01-18', "
                                        "'2028-01-29')"));
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The fixed clock supplies the date the sheet prints as today, 13/12/2026.
        seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(9, 0));
        // The chains are opened after the base set-up, so each document starts from open data.
        for (db::ClientDataSet* chain : {dm->cds_cad_escolar_anual, dm->cdspresidente, dm->cds_cad_cronograma_escolar})
            chain->open();
    }

    PdfText render(const report::ReportForm& document)
    {
        // The PDF is named after the document, so rendering the same document again overwrites its
        // file.
        const QString path = folder.filePath(document.objectName() + QStringLiteral(".pdf"));
        // EXPECT rather than ASSERT, so a failed write still lets the PDF be read back and later
        // checks report too.
        EXPECT_TRUE(document.writePdf(path));
        return PdfText(path);
    }

    void addRegistration(int code, const QString& name, const QString& school)
    {
        // The code goes into the contacts and the control number: code 11 gives '(31)3555-0111',
        // '(31)3555-0211' and 'R11'. Other columns stay unset.
        database.execute(QStringLiteral("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO, NOME_ESCOLA, "
                                        "NOME_SERIE, NOME_TURNO, CONTATO_1, CONTATO_2, CONTROLE_INTERNO) VALUES "
                                        "(%1, '%2', '%3', 'MATERNAL I', 'VESPERTINO', '(31)3555-01%1', "
                                        "'(31)3555-02%1', 'R%1')")
                             .arg(code)
                             .arg(name, school));
    }

    // One temporary folder per test, holding every PDF that test renders.
    QTemporaryDir folder;
};

TEST_F(StudentDocumentsTest, FormAndReceiptPrintEveryTextInItsPlace)
{
    TRelFichaEscolar form;
    EXPECT_EQ(form.QuickRep1.title, QStringLiteral("SME - CADASTRO ESCOLAR CMEI"));
    const PdfText pdf = render(form);
    // The form and its receipt share one page.
    EXPECT_EQ(pdf.pages(), 1);
    expectPlaced(
        pdf,
        {
            {"PREFEITURA MUNICIPAL DE TAQUARIM", 41, 4, kMargin},
            {"SECRETARIA MUNICIPAL DE EDUCAÇÃO", 49, 11, kMargin},
            {"ESTADO DE SERRA ALTA", 64, 18, kMargin},
            {"Av. das Palmeiras, 150 - Centro - CEP: 36990-100", 51, 25, kMargin},
            {"CNPJ/MF - 11.437.860/0001-52 - E-mail: educacao@taquarim.sa.gov.br / Tel: (31)3555-0142", 37, 31,
             kMargin},
            {"CADASTRO ESCOLAR -", 28, 3, kTitleBand},
            // The year is the chair's term, not the registration's base year.
            {"GESTAO 2026", 115, 3, kTitleBand},
            {"FICHA DE INSCRIÇÃO DO CANDIDATO - INSCRIÇÃO: Nº", 8, 13, kTitleBand},
            {"R0042", 106, 13, kTitleBand},
            {"Posto:", 8, 22, kTitleBand},
            {"CMEI GIRASSOL", 19, 22, kTitleBand},
            {"Municipio: TAQUARIM/SA", 142, 22, kTitleBand},
            {"Vaga Solitidada:", 8, 29, kTitleBand},
            {"MATERNAL II", 35, 29, kTitleBand},
            {"Nas vagas para creche o responsavel apresentou declaração de traballho?", 8, 36, kTitleBand},
            {"SIM", 123, 36, kTitleBand, "Nas vagas para creche o responsavel apresentou declaração de traballho?"},
            {"Nome do(a) Candidato(a):", 8, 44, kTitleBand},
            {"ALICE MARTINS", 49, 44, kTitleBand, "Nome do(a) Candidato(a):"},
            {"nascido(a) em", 8, 53, kTitleBand},
            {"15/03/2021", 32, 53, kTitleBand},
            {"(Data base: Candidato que completar a idadte ate 31/03 do ano subsequente).", 57, 53, kTitleBand},
            {"Endereço Completo (Rua):", 8, 62, kTitleBand},
            {"RUA DAS FLORES 10", 51, 62, kTitleBand},
            {"Bairro:", 8, 69, kTitleBand},
            {"CENTRO", 20, 69, kTitleBand},
            {"Contato:", 74, 69, kTitleBand},
            {"(31)99123-4567", 89, 69, kTitleBand},
            {"Comprovante de residencia:", 8, 76, kTitleBand},
            {"NAO", 52, 76, kTitleBand, "Comprovante de residencia:"},
            {"Informações sobre o tipo de deficiencia e/ou transtornos globais do desenvolvimento do candidato", 8, 83,
             kTitleBand},
            {"Qual?", 8, 89, kTitleBand},
            {"BAIXA VISAO", 19, 89, kTitleBand},
            {"Assinatura do cadastrante:", 8, 95, kTitleBand},
            {"Data:", 127, 95, kTitleBand},
            {"30/11/2026", 137, 95, kTitleBand},
            {"Assinatura do servidor responsavel pelo cadastramento", 8, 104, kTitleBand},
            {">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>", 2, 112,
             kTitleBand},
            {"RECIBO DE INSCRIÇÃO DO CANDIDATO - GUARDÁ-LO PARA EVENTUAL COMPROVAÇÃO", 7, 118, kTitleBand},
            {"POSTO:", 10, 129, kTitleBand},
            {"CMEI GIRASSOL", 25, 129, kTitleBand},
            {"INSCRIÇÃO Nº", 106, 129, kTitleBand},
            {"R0042", 131, 129, kTitleBand},
            {"Nome do Candidato", 10, 136, kTitleBand},
            {"ALICE MARTINS", 42, 136, kTitleBand},
            {"Assinatura do servidor", 10, 144, kTitleBand},
            {"Data:", 128, 144, kTitleBand},
            {"30/11/2026", 138, 144, kTitleBand},
            {"Vaga Solicitada:", 10, 152, kTitleBand},
            {"MATERNAL II", 37, 152, kTitleBand},
            {"QUALQUER INFORMAÇÃO OU DOCUMENTOS FALSO TORNARÁ NULO O CADASTRO DO CANDIDATO", 10, 161, kTitleBand},
            {"ATENÇÃO PARA A DATA DA MATRICULA", 10, 167, kTitleBand},
            {"> 1º Terá vaga assegurada o candidato cadastrado que efetuara a matricula no prazo abaixo.*", 10, 173,
             kTitleBand},
            {"> 2º - O candidato que não realizar a matrícula no prazo previsto será reencaminhado para escola onde "
             "houver vaga remanescente.",
             10, 179, kTitleBand},
            // The enrolment periods of the calendar's first row.
            {"*MATRICULA . ED. INFANTIL -", 10, 185, kTitleBand},
            {"01/02/2027", 53, 185, kTitleBand},
            {"A", 71, 185, kTitleBand},
            {"12/02/2027", 75, 185, kTitleBand},
            {"*MATRICULA ED. FUNDAMENTAL -", 10, 191, kTitleBand},
            {"18/01/2027", 60, 191, kTitleBand},
            {"A", 77, 191, kTitleBand},
            {"29/01/2027", 81, 191, kTitleBand},
            {"1", 180, 2, kFooterBand},
        });
    // The registration's base year appears nowhere, not even inside another word.
    EXPECT_FALSE(pdf.find(QStringLiteral("2031"))) << "the registration's base year";
    // The first date of the calendar's second row.
    EXPECT_FALSE(pdf.find(QStringLiteral("01/02/2028"))) << "the calendar's second row";

    // Each signature line starts at its place, or a blank after its label, and stops at
    // its width.
    const struct {
        // Offset from the left margin.
        double left;
        // Offset from the title band's top.
        double top;
        double width;
    } signatures[] = {{51, 95, 74}, {96, 104, 75}, {45, 144, 74}};
    for (const auto& s : signatures) {
        // The first word starting with an underscore whose top is within 0.5 mm of that
        // signature's line.
        const auto line = std::find_if(pdf.words().begin(), pdf.words().end(), [&](const PdfText::Word& word) {
            return word.text.startsWith(u'_') && std::abs(word.top - (kTitleBand + s.top)) < 0.5;
        });
        ASSERT_NE(line, pdf.words().end()) << s.top;
        // For {51, 95, 74}: the left edge must fall between 60.5 and 62.5 mm, and the right edge
        // between 132 and 135 mm.
        EXPECT_GT(line->left, kMargin + s.left - 0.5) << s.top;
        EXPECT_LT(line->left, kMargin + s.left + 1.5) << s.top;
        EXPECT_LE(line->right, kMargin + s.left + s.width) << s.top;
        EXPECT_GT(line->right, kMargin + s.left + s.width - 3) << s.top;
    }
}

TEST_F(StudentDocumentsTest, SheetPrintsEveryTextInItsPlaceAndTodaysDate)
{
    TRelCadastroAlunoFicha sheet;
    EXPECT_EQ(sheet.QuickRep1.title, QStringLiteral("SME - FICHA DE CADASTRO ESCOLAR"));
    const PdfText pdf = render(sheet);
    EXPECT_EQ(pdf.pages(), 1);
    expectPlaced(pdf, {
                          {"PREFEITURA MUNICIPAL DE TAQUARIM", 41, 11, kMargin},
                          {"SECRETARIA MUNICIPAL DE EDUCAÇÃO", 52, 19, kMargin},
                          {"CNPJ/MF: 11.437.860/0001-52", 64, 25, kMargin},
                          {"FICHA DE CADASTRO", 64, 2, kTitleBand},
                          {"CODIGO:", 4, 14, kTitleBand},
                          {"7", 24, 13, kTitleBand},
                          {"DATA CADASTRO:", 55, 14, kTitleBand},
                          {"30/11/2026", 94, 13, kTitleBand},
                          {"DN:", 131, 14, kTitleBand},
                          {"15/03/2021", 140, 13, kTitleBand},
                          {"NOME:", 4, 24, kTitleBand},
                          {"ALICE MARTINS", 20, 22, kTitleBand},
                          {"ENDEREÇO:", 4, 34, kTitleBand},
                          {"RUA DAS FLORES 10", 31, 34, kTitleBand},
                          {"BAIRRO:", 4, 40, kTitleBand},
                          {"CENTRO", 23, 40, kTitleBand},
                          {"MAE:", 4, 47, kTitleBand},
                          {"LETICIA NUNES", 17, 47, kTitleBand},
                          {"TEL:", 120, 48, kTitleBand},
                          {"(31)99123-4567", 131, 47, kTitleBand},
                          {"PAI:", 4, 54, kTitleBand},
                          {"PAULO MARTINS", 17, 54, kTitleBand},
                          {"TEL:", 120, 54, kTitleBand},
                          {"(31)98888-1111", 131, 54, kTitleBand},
                          {"CPF:", 4, 62, kTitleBand},
                          {"123.456.789-09", 16, 61, kTitleBand},
                          {"NIS:", 4, 68, kTitleBand},
                          {"12345678901", 16, 68, kTitleBand},
                          {"SUS:", 4, 75, kTitleBand},
                          {"700000000000001", 16, 75, kTitleBand},
                          {"DEFICIENCIA?:", 4, 82, kTitleBand},
                          {"BAIXA VISAO", 36, 82, kTitleBand},
                          {"Taquarim,", 14, 116, kTitleBand},
                          // The date of printing, not of the registration.
                          {"13/12/2026", 25, 116, kTitleBand, "Taquarim,"},
                          {"Sem Validade, somente comprovante de cadastro", 20, 199, kTitleBand},
                          {"1", 180, 2, kFooterBand},
                      });
    // The sheet's only signature line is taken as the first underscore word on the page.
    const auto line = std::find_if(pdf.words().begin(), pdf.words().end(),
                                   [](const PdfText::Word& word) { return word.text.startsWith(u'_'); });
    ASSERT_NE(line, pdf.words().end());
    // 10 + 36 = 46 mm from the paper's left, and 48.9 + 127 = 175.9 mm from its top.
    EXPECT_NEAR(line->left, kMargin + 36, 0.5);
    EXPECT_NEAR(line->top, kTitleBand + 127, 0.5);
    EXPECT_LE(line->right, kMargin + 36 + 113);
}

TEST_F(StudentDocumentsTest, EmptyTablesLeaveTheFieldsEmpty)
{
    // No calendar: the receipt prints without its periods.
    database.execute(QStringLiteral("DELETE FROM CAD_ESCOLAR_CRON"));
    // Refreshed so the data set sees rows deleted through SQL.
    dm->cds_cad_cronograma_escolar->refresh();
    TRelFichaEscolar form;
    PdfText pdf = render(form);
    // Any word that is a whole date in 2027, the year of the calendar's first row.
    static const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/2027$"));
    EXPECT_FALSE(std::any_of(pdf.words().begin(), pdf.words().end(),
                             [](const PdfText::Word& word) { return date.match(word.text).hasMatch(); }));
    EXPECT_TRUE(pdf.find(QStringLiteral("RECIBO DE INSCRIÇÃO DO CANDIDATO")));
    EXPECT_TRUE(pdf.find(QStringLiteral("*MATRICULA ED. FUNDAMENTAL -")));
    // The seeded name still prints twice, once on the form and once on its receipt.
    EXPECT_EQ(pdf.count(QStringLiteral("ALICE MARTINS")), 2);

    // No registration: the fixed texts with nothing in the fields.
    database.execute(QStringLiteral("DELETE FROM CAD_ESCOLAR_ANUAL"));
    // The same form object is rendered again below, after this deletion.
    dm->cds_cad_escolar_anual->refresh();
    TRelCadastroAlunoFicha sheet;
    // The cases hold references to the documents above, which outlive the loop.
    const struct {
        const report::ReportForm& document;
        std::vector<const char*> fixed;
    } cases[] = {
        {form, {"Posto:", "Qual?", "Nome do Candidato", "INSCRIÇÃO Nº", "GESTAO 2026"}},
        {sheet, {"CODIGO:", "DEFICIENCIA?:", "Taquarim, 13/12/2026"}},
    };
    for (const auto& c : cases) {
        pdf = render(c.document);
        EXPECT_EQ(pdf.pages(), 1);
        for (const char* text : c.fixed)
            EXPECT_TRUE(pdf.find(QString::fromUtf8(text))) << text;
        // None of the seeded values may appear once the registration is gone.
        for (const char* value : {"ALICE", "CMEI", "R0042", "30/11/2026", "BAIXA"})
            EXPECT_FALSE(pdf.find(QString::fromUtf8(value))) << value;
    }
}

// A name too long for its line prints whole: smaller, then on the lines under it, inside
// its box's width and above the next line of the form.
TEST_F(StudentDocumentsTest, LongNamePrintsWholeInsideItsBox)
{
    // Ten words, too long for any one name box.
    const QString name = QStringLiteral("ANASTACIA BERENICE CORDELIA DOROTEIA EUFROSINA FILOMENA GENOVEVA HERMENEGILDA "
                                        "IZOLINA JUSTINIANA");
    // No WHERE clause, so the only seeded registration takes the long name.
    database.execute(QStringLiteral("UPDATE CAD_ESCOLAR_ANUAL SET NOME_ALUNO = '%1'").arg(name));
    dm->cds_cad_escolar_anual->refresh();
    const QStringList nameWords = name.split(u' ');
    TRelFichaEscolar form;
    TRelCadastroAlunoFicha sheet;
    const struct {
        const report::ReportForm& document;
        double left;
        double top;
        double width;
        double next; // the top of the form's next line under it
    } boxes[] = {{form, 49, 44, 101, 53}, {form, 42, 136, 129, 144}, {sheet, 20, 22, 167, 34}};
    for (const auto& box : boxes) {
        const PdfText pdf = render(box.document);
        QStringList printed;
        for (const PdfText::Word& word : pdf.words()) {
            // Keeps the words that start inside the box, from its top to just above the next line.
            // Words elsewhere on the page are ignored.
            if (word.top < kTitleBand + box.top - 0.5 || word.top >= kTitleBand + box.next - 0.5 ||
                word.left < kMargin + box.left - 0.5 || word.left > kMargin + box.left + box.width)
                continue;
            // A word may start inside the box but still run past its right edge; that fails here.
            EXPECT_LE(word.right, kMargin + box.left + box.width + 0.05) << qPrintable(word.text);
            EXPECT_LE(word.bottom, kTitleBand + box.next + 0.05) << qPrintable(word.text);
            printed << word.text;
        }
        // Equality, in order, means every name word printed once, in reading order, and nothing
        // else sits in the box.
        EXPECT_EQ(printed, nameWords) << box.top;
    }
}

// The list prints the registrations as the search screen leaves them.
TEST_F(StudentDocumentsTest, ListHoldsTheFilteredRowsInTheirSortOrder)
{
    // Two of the three extra rows share the seeded school, so the filter keeps three rows.
    addRegistration(11, QStringLiteral("ZELIA PRADO"), QStringLiteral("CMEI GIRASSOL"));
    addRegistration(12, QStringLiteral("BRUNO DIAS"), QStringLiteral("E.M. VILA NOVA"));
    addRegistration(13, QStringLiteral("MARIA LUZ"), QStringLiteral("CMEI GIRASSOL"));
    db::ClientDataSet* registrations = dm->cds_cad_escolar_anual;
    registrations->refresh();
    registrations->setFilter(QStringLiteral("NOME_ESCOLA = 'CMEI GIRASSOL'"));
    registrations->setFiltered(true);
    // Sorting by NOME_ALUNO rather than by CODIGO is what orders the printed list.
    registrations->setIndexFieldNames(QStringLiteral("NOME_ALUNO"));
    TRelPesquisaCadastroEscolar list;
    EXPECT_EQ(list.QuickRep1.title, QStringLiteral("RelPesquisaCadastroEscolar"));
    EXPECT_EQ(list.QuickRep1.page.orientation, QPageLayout::Landscape);

    // The names of the rows, top to bottom.
    const auto names = [&](const PdfText& pdf) {
        QStringList found;
        for (const PdfText::Word& word : pdf.words())
            if (std::abs(word.left - (kMargin + 13)) < 0.5 && word.top > kListRows - 0.5)
                found << word.text;
        return found;
    };
    PdfText pdf = render(list);
    EXPECT_EQ(pdf.pages(), 1);
    EXPECT_EQ(names(pdf), (QStringList{"ALICE", "MARIA", "ZELIA"}));
    // The titles (9 pt) and the values (7 pt) stand in the middle of their 6 mm lines.
    constexpr double title = 1.2;
    constexpr double value = 1.6;
    // The third name in sort order is two 6 mm rows down, at 12 + 1.6 mm.
    expectPlaced(pdf, {
                          {"RELATORIO GERAL", 88, 1, kMargin},
                          {"Nome", 13, title, kListTitles},
                          {"Escola", 65, title, kListTitles},
                          {"Serie", 116, title, kListTitles},
                          {"Turno", 162, title, kListTitles},
                          {"Contato", 199, title, kListTitles},
                          {"Contato", 237, title, kListTitles},
                          {"ALICE MARTINS", 13, value, kListRows},
                          {"CMEI GIRASSOL", 65, value, kListRows},
                          {"MATERNAL II", 116, value, kListRows},
                          {"MATUTINO", 162, value, kListRows},
                          {"(31)99123-4567", 199, value, kListRows},
                          {"(31)98888-1111", 237, value, kListRows},
                          {"ZELIA PRADO", 13, 12 + value, kListRows},
                      });
    // The number and its title are centred in their column, a millimetre off the frame.
    for (const char* centred : {"Nº", "R0042"}) {
        const auto word = pdf.find(QString::fromUtf8(centred));
        ASSERT_TRUE(word) << centred;
        // The word's middle must sit within 0.3 mm of 16 mm, the middle of the column from 11 to
        // 21 mm.
        EXPECT_NEAR((word->left + word->right) / 2, kMargin + 6, 0.3) << centred;
    }

    // Without the filter, the other school's row joins in, still in name order.
    registrations->setFiltered(false);
    pdf = render(list);
    EXPECT_EQ(names(pdf), (QStringList{"ALICE", "BRUNO", "MARIA", "ZELIA"}));
}

TEST_F(StudentDocumentsTest, ListPagesAfterTheFirstHaveNoColumnTitles)
{
    // Codes 10–59 add 50 rows to the seeded one, 51 in all.
    for (int code = 10; code < 60; ++code)
        addRegistration(code, QStringLiteral("ALUNO %1").arg(code), QStringLiteral("CMEI GIRASSOL"));
    dm->cds_cad_escolar_anual->refresh();
    // Sorted by code, page 1 holds code 7 and codes 10–31, which is 23 rows, so the 32nd student
    // opens page 2.
    dm->cds_cad_escolar_anual->setIndexFieldNames(QStringLiteral("CODIGO"));
    TRelPesquisaCadastroEscolar list;
    const PdfText pdf = render(list);
    // 51 rows: 23 under the titles of page 1, 24 on page 2, the rest on page 3.
    ASSERT_EQ(pdf.pages(), 3);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(pdf.count(QStringLiteral("RELATORIO GERAL"), page), 1) << page;
        EXPECT_EQ(pdf.count(QStringLiteral("Turno"), page), page == 1 ? 1 : 0) << page;
        // The page's number is not found on that page.
        EXPECT_FALSE(pdf.find(QString::number(page), page)) << "no page number";
    }
    const auto last = pdf.find(QStringLiteral("ALUNO 31"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->page, 1);
    const auto next = pdf.find(QStringLiteral("ALUNO 32"));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->page, 2);
    // 45 + 3 = 48 mm: page 2's first 6 mm row takes the place where page 1 prints its column
    // titles.
    EXPECT_NEAR((next->top + next->bottom) / 2, kListTitles + 3, 0.4) << "right under the page header";
}

// A registration number of ten digits prints whole in the list's 10 mm column.
TEST_F(StudentDocumentsTest, ListPrintsLongRegistrationNumbersWhole)
{
    addRegistration(10, QStringLiteral("ALUNO DEZ"), QStringLiteral("CMEI GIRASSOL"));
    // Ten digits, the widest control number the column is tested with.
    database.execute(QStringLiteral("UPDATE CAD_ESCOLAR_ANUAL SET CONTROLE_INTERNO = '2026012345' WHERE CODIGO = 10"));
    dm->cds_cad_escolar_anual->refresh();
    TRelPesquisaCadastroEscolar list;
    const PdfText pdf = render(list);
    const auto number = pdf.find(QStringLiteral("2026012345"));
    ASSERT_TRUE(number);
    // The number must stay within 11 and 21 mm on the paper, allowing 0.05 mm.
    EXPECT_GE(number->left, kMargin + 1 - 0.05);
    EXPECT_LE(number->right, kMargin + 11 + 0.05);
}

TEST_F(StudentDocumentsTest, StartUpMakesTheDocumentsInItsOrder)
{
    documents::Registry& registry = documents::Registry::of(*dm);
    registry.makeStartUpDocuments();
    const QStringList order{"RelCadastroAlunoFicha", "RelFichaEscolar",   "RelComprovanteCadastro",
                            "RelDocMatricula",       "RelEncaminhamento", "RelPesquisaCadastroEscolar",
                            "RelProcuraVaga",        "RelDeclaracaoVaga", "RelEnturmacao"};
    QStringList made;
    // Children outside the listed names are ignored. Equality proves each listed document was made
    // once, in this order.
    for (const QObject* child : registry.children())
        if (order.contains(child->objectName()))
            made << child->objectName();
    EXPECT_EQ(made, order);

    // Every chain a document opens or prints is one of the data module's.
    for (const documents::Document& document : documents::Registry::all())
        for (const QString& chain : document.chains + QStringList{document.rows})
            EXPECT_TRUE(chain.isEmpty() || dm->chain(chain)) << qPrintable(document.name) << ": " << qPrintable(chain);
}

} // namespace
