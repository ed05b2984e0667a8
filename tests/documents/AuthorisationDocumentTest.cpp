// The school-transport authorisation, printed from the authorisations and the chair's
// record and read back from its PDF.
#include "documents/UnitRelAutorizacaoTransporte.h"
#include "tests/fixtures/PdfText.h"
#include "tests/fixtures/ScreenFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Where the bands start on the paper, in millimetres.
constexpr double kMargin = 10;
// The title band starts at 48.9 mm. The footer band starts 8.5 mm above the bottom margin of a 297
// mm page, at 278.5 mm.
constexpr double kTitleBand = kMargin + 38.9;
constexpr double kFooterBand = 297 - kMargin - 8.5;

// This value is long enough that its box must grow to the band's edge to print whole.
const char* const kBoardingPlace = "RUA PROFESSOR JOAQUIM NABUCO ESQUINA COM AV. BANDEIRANTES";
const char* const kSignatureLine = "_______________________________________________________________________";

// The texts the authorisation always prints.
const char* const kFixedTexts[] = {
    "PREFEITURA MUNICIPAL DE TAQUARIM",
    "SECRETARIA MUNICIPAL DE EDUCAÇÃO",
    "ESTADO DE SERRA ALTA",
    "Autorização para uso do Transporte Escolar",
    "O ALUNO:",
    "AUTORIZADO A FAZER USO DO TRANSPORTE ESCOLAR NO TURNO",
    "EMBARQUE NO",
    "PARA ESCOLA",
    kSignatureLine,
};

// Seeds two authorisations and two chair records. Only the first chair's transport official is
// expected to print.
class AuthorisationDocumentTest : public ScreenFixture {
protected:
    void seed() override
    {
        // The stored date is 30/11/2026 and the clock is later set to 13/12/2026, so finding the
        // stored date shows it comes from the record and not from the clock.
        execute(QStringLiteral("INSERT INTO C_TRANSPORTE (ID, NOME_ALUNO, TURNO, LOCAL_EMBARQUE, ESCOLA, DATA_HOJE) "
                               "VALUES (8, 'ALICE MARTINS', 'VESPERTINO', '%1', 'COLEGIO NOSSA SENHORA DAS GRACAS', "
                               "'2026-11-30')")
                    .arg(QString::fromUtf8(kBoardingPlace)));
        execute("INSERT INTO C_TRANSPORTE (ID, NOME_ALUNO, TURNO, LOCAL_EMBARQUE, ESCOLA, DATA_HOJE) "
                "VALUES (9, 'BRUNO LIMA', 'MATUTINO', 'PRACA CENTRAL', 'CMEI GIRASSOL', '2026-10-01')");
        execute("INSERT INTO PRESIDENTE (CODIGO_PRESIDENTE, NOME_PRESIDENTE, RESP_TRANSPORTE) "
                "VALUES (1, 'SOFIA GOMES', 'CARLOS ALBERTO')");
        execute("INSERT INTO PRESIDENTE (CODIGO_PRESIDENTE, NOME_PRESIDENTE, RESP_TRANSPORTE) "
                "VALUES (2, 'BEATRIZ SOUZA', 'DENISE FARIA')");
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Both datasets are opened after the base set-up, in the same way the transport screen
        // does before printing.
        seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(9, 0));
        // As the transport screen opens them.
        for (db::ClientDataSet* chain : {dm->cds_controle_transp, dm->cdspresidente})
            chain->open();
    }

    PdfText render()
    {
        // A new document is built on each call, so it prints the record that is current at that
        // moment.
        TRelAutorizacaoTransporte authorisation;
        EXPECT_EQ(authorisation.QuickRep1.title, QStringLiteral("Autorizacao Transporte"));
        const QString path = folder.filePath(QStringLiteral("autorizacao.pdf"));
        EXPECT_TRUE(authorisation.writePdf(path));
        return PdfText(path);
    }

    QTemporaryDir folder;
};

TEST_F(AuthorisationDocumentTest, EveryTextPrintsInItsPlace)
{
    ASSERT_TRUE(dm->cds_controle_transp->locate(QStringLiteral("ID"), qint64(8)));
    const PdfText pdf = render();
    EXPECT_EQ(pdf.pages(), 1);
    const struct {
        const char* text;
        double left; // from the band's left edge
        double top;  // from the band's top edge
        double band; // the band's top on the paper
    } layout[] = {
        {"PREFEITURA MUNICIPAL DE TAQUARIM", 41.0, 4.0, kMargin},
        {"SECRETARIA MUNICIPAL DE EDUCAÇÃO", 49.5, 11.4, kMargin},
        {"ESTADO DE SERRA ALTA", 64.3, 18.3, kMargin},
        {"Av. das Palmeiras, 150 - Centro - CEP: 36990-100", 51.1, 25.1, kMargin},
        {"CNPJ/MF - 11.437.860/0001-52 - E-mail: educacao@taquarim.sa.gov.br / Tel: (31)3555-0142", 37.0, 31.5,
         kMargin},
        {"Autorização para uso do Transporte Escolar", 17.5, 7.1, kTitleBand},
        {"O ALUNO:", 9.3, 21.7, kTitleBand},
        {"ALICE MARTINS", 9.3, 29.9, kTitleBand},
        {"AUTORIZADO A FAZER USO DO TRANSPORTE ESCOLAR NO TURNO", 9.3, 40.2, kTitleBand},
        {"VESPERTINO", 9.3, 46.3, kTitleBand},
        {"EMBARQUE NO", 9.3, 55.3, kTitleBand},
        // The boarding place's box grows to hold it whole, as far as the band's edge.
        {kBoardingPlace, 37.0, 55.3, kTitleBand},
        {"PARA ESCOLA", 9.3, 61.4, kTitleBand},
        {"COLEGIO NOSSA SENHORA DAS GRACAS", 35.7, 61.4, kTitleBand},
        {kSignatureLine, 29.6, 89.2, kTitleBand},
        {"CARLOS ALBERTO", 76.5, 95.2, kTitleBand},
        {"30/11/2026", 82.5, 105.8, kTitleBand},
        {"1", 179.9, 1.6, kFooterBand},
    };
    // The expected top is the band's top plus the offset: for example, the date lies at 48.9 +
    // 105.8 = 154.7 mm and the page number at 278.5 + 1.6 = 280.1 mm.
    for (const auto& p : layout) {
        const auto word = pdf.find(QString::fromUtf8(p.text));
        ASSERT_TRUE(word) << p.text;
        EXPECT_NEAR(word->left, kMargin + p.left, 0.5) << p.text;
        EXPECT_NEAR(word->top, p.band + p.top, 0.5) << p.text;
    }
}

TEST_F(AuthorisationDocumentTest, PrintsTheCurrentAuthorisationAndTheFirstChairsOfficial)
{
    const struct {
        const char* what;
        const char* sql; // run before the datasets are read again
        int authorisation;
        QStringList printed;
        QStringList absent;
    } cases[] = {
        {"the authorisation chosen in the list, signed for by the first chair's official",
         nullptr,
         9,
         {"BRUNO LIMA", "MATUTINO", "PRACA CENTRAL", "CMEI GIRASSOL", "01/10/2026", "CARLOS ALBERTO"},
         {"ALICE MARTINS", "DENISE FARIA"}},
        {"an empty chair table: no name under the line",
         "DELETE FROM PRESIDENTE",
         8,
         {"ALICE MARTINS"},
         {"CARLOS ALBERTO", "DENISE FARIA"}},
        {"and no authorisation either: only the fixed texts",
         "DELETE FROM C_TRANSPORTE",
         0,
         {},
         {"ALICE MARTINS", "BRUNO LIMA", "VESPERTINO", "MATUTINO", "CMEI GIRASSOL", "30/11/2026", "CARLOS ALBERTO"}},
    };
    // The cases build on each other. The deletions persist, so the third case runs with both
    // tables empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.sql)
            execute(c.sql);
        // Both datasets are read again after each statement, so the document sees the deletions.
        for (db::ClientDataSet* chain : {dm->cds_controle_transp, dm->cdspresidente})
            chain->refresh();
        // A zero means there is no record to locate, and whatever record is current after the
        // refresh prints.
        if (c.authorisation) {
            ASSERT_TRUE(dm->cds_controle_transp->locate(QStringLiteral("ID"), qint64(c.authorisation)));
        }
        const PdfText pdf = render();
        // The fixed texts must print in every case, even with both tables empty.
        for (const char* fixed : kFixedTexts)
            EXPECT_TRUE(pdf.find(QString::fromUtf8(fixed))) << fixed;
        for (const QString& text : c.printed)
            EXPECT_TRUE(pdf.find(text)) << qPrintable(text);
        for (const QString& text : c.absent)
            EXPECT_FALSE(pdf.find(text)) << qPrintable(text);
    }
}

// A boarding place of 195 characters prints whole, on the lines between its label and
// the school's, inside the band.
TEST_F(AuthorisationDocumentTest, ALongBoardingPlacePrintsWholeAboveTheSchool)
{
    const QString place = QStringLiteral("RUA DOUTOR JOSE JOAO DE SOUZA AVILA, EM FRENTE AO POSTO DE SAUDE DO BAIRRO "
                                         "BOA ESPERANCA, PROXIMO A PADARIA SAO JOSE, PONTO DE ONIBUS COBERTO AO LADO "
                                         "DA IGREJA MATRIZ, PORTAO LATERAL 12");
    ASSERT_LE(place.size(), 195);
    execute(QStringLiteral("UPDATE C_TRANSPORTE SET LOCAL_EMBARQUE = '%1' WHERE ID = 8").arg(place));
    dm->cds_controle_transp->refresh();
    ASSERT_TRUE(dm->cds_controle_transp->locate(QStringLiteral("ID"), qint64(8)));
    const PdfText pdf = render();
    const auto label = pdf.find(QStringLiteral("EMBARQUE NO"));
    const auto school = pdf.find(QStringLiteral("PARA ESCOLA"));
    ASSERT_TRUE(label && school);
    // "EMBARQUE NO" is 24.5 mm wide at 10 pt.
    const double valueLeft = label->left + 24.5;
    QStringList printed;
    for (const PdfText::Word& word : pdf.words()) {
        // Keeps only the words from the label's line down to just above the school's label, right
        // of the label itself. The school's value is left out because its bottom lies below that
        // label's top.
        if (word.top < label->top - 0.5 || word.bottom > school->top + 0.05 || word.left < valueLeft)
            continue;
        // No word may pass the band's right edge, at 10 + 190 = 200 mm.
        EXPECT_LE(word.right, kMargin + 190 + 0.05) << qPrintable(word.text);
        printed << word.text;
    }
    // Joined with single spaces, the words must give the whole place, which shows nothing is cut
    // off or pushed past the school's label.
    EXPECT_EQ(printed.join(u' '), place);
}

} // namespace
