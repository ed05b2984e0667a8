// Every document, printed with long and accented data, read back from its PDF: no two
// words touch or cover each other, none leaves its band or the paper, no picture is
// inked under a text, and no frame line lies right beside another.
#include "documents/DocumentRegistry.h"
#include "documents/WaitingListDocument.h"
#include "report/ReportForm.h"
#include "tests/documents/PrintedPage.h"
#include "tests/fixtures/PdfText.h"
#include "tests/fixtures/ScreenFixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Words repeated, blank after blank, up to a column's full width.
QString fullWidth(const char* words, int width)
{
    // Repeats the phrase joined by blanks until it is at least width characters long, cuts it
    // there and trims. For example, "AB" at width 3 gives "AB AB", cut to "AB " and trimmed to
    // "AB".
    const QString some = QString::fromUtf8(words);
    QString text = some;
    while (text.size() < width)
        text += u' ' + some;
    return text.left(width).trimmed();
}

// The values the rows hold, each as long as its column allows.
const QStringList& requestValues()
{
    // Built once and kept, so the seeded rows and vocabulary() use the same strings. Their order
    // matches the column list of the ENCAMINHAMENTO insert. Removing the blanks leaves a
    // 255-character run with no blank to wrap at.
    static const QStringList values{
        fullWidth("JOÃO ÉRICO DA CONCEIÇÃO ÂNGELO BRANDÃO", 255),                    // NOME_ALUNO
        fullWidth("MARIA DA CONCEIÇÃO APARECIDA DE ASSUNÇÃO GONÇALVES", 255),        // RESPONSAVEL_1
        fullWidth("JOSÉ ANTÔNIO FALCÃO ÍCARO MÜLLER", 255),                          // RESPONSAVEL_2
        fullWidth("RUA DOUTOR JOSÉ JOÃO DE SOUZA ÁVILA, QUADRA 12, LOTE 7", 255),    // ENDERECO
        fullWidth("JARDIM SÃO JOÃO DA ESPERANÇA", 255),                              // BAIRRO
        fullWidth("(62)99123-4567/(62)98888-1111/", 255).remove(u' '),               // CONTATO_1, one word
        fullWidth("(62)3555-0142 RECADO COM A AVÓ CONCEIÇÃO", 255),                  // CONTATO_2
        fullWidth("1º ANO DO ENSINO FUNDAMENTAL - EDUCAÇÃO INTEGRAL", 100),          // NOMES_SERIES
        fullWidth("ESCOLA MUNICIPAL PROFESSORA MARIA DA CONCEIÇÃO", 100),            // NOME_ESCOLAS
        fullWidth("INTEGRAL MANHÃ E TARDE", 100),                                    // NOMES_TURNOS
        QStringLiteral("12345678901234567890"),                                      // NIS_ALUNO
        fullWidth("IRMÃO JÁ MATRICULADO NA MESMA ESCOLA; AVÓ BUSCA ÀS SEXTAS", 255), // OBS
    };
    return values;
}

const QStringList& registrationValues()
{
    // Ordered as the CAD_ESCOLAR_ANUAL insert lists its columns, each cut to the width noted
    // beside it.
    static const QStringList values{
        fullWidth("JOÃO ÉRICO DA CONCEIÇÃO ÂNGELO BRANDÃO", 100),              // NOME_ALUNO
        QStringLiteral("123.456.789-09"),                                      // CPF
        QStringLiteral("12345678901234567890"),                                // NIS_ALUNO
        fullWidth("RUA DOUTOR JOSÉ JOÃO DE SOUZA ÁVILA, QUADRA 12", 100),      // ENDERECO
        fullWidth("JARDIM SÃO JOÃO DA ESPERANÇA", 100),                        // BAIRRO
        fullWidth("MARIA DA CONCEIÇÃO APARECIDA DE ASSUNÇÃO", 100),            // RESPONSAVEL_1
        fullWidth("(62)99123-4567/(62)98888-1111/", 20),                       // CONTATO_1, one word
        fullWidth("JOSÉ ANTÔNIO FALCÃO ÍCARO MÜLLER", 100),                    // RESPONSAVEL_2
        fullWidth("(62)3555-0142 RECADO", 20),                                 // CONTATO_2
        fullWidth("ESCOLA MUNICIPAL PROFESSORA MARIA DA CONCEIÇÃO", 50),       // NOME_ESCOLA
        fullWidth("1º ANO DO ENSINO FUNDAMENTAL - EDUCAÇÃO INTEGRAL", 50),     // NOME_SERIE
        fullWidth("INTEGRAL/MANHÃ/TARDE/", 50).remove(u' '),                   // NOME_TURNO, one word
        fullWidth("SIM, ENTREGOU", 10),                                        // DECL_TRABALHO
        fullWidth("CONTA DE LUZ", 10),                                         // DECL_ENDERECO
        QStringLiteral("70000000000000123456"),                                // NUM_SUS
        fullWidth("TRANSTORNO DO ESPECTRO AUTISTA, BAIXA VISÃO E ÍCTUS", 100), // DEFICIENCIA
        QStringLiteral("2026/00123"),                                          // CONTROLE_INTERNO
    };
    return values;
}

// The enrolment periods of the school calendar, as they print.
const QStringList& calendarValues()
{
    // The same four dates the seed writes to CAD_ESCOLAR_CRON, in day/month/year form.
    static const QStringList values{QStringLiteral("01/02/2027"), QStringLiteral("12/02/2027"),
                                    QStringLiteral("18/01/2027"), QStringLiteral("29/01/2027")};
    return values;
}

const QStringList& chairValues()
{
    // Ordered as NOME_PRESIDENTE, DATA_VIGENTE, ANO_VIGENTE and RESP_TRANSPORTE in the PRESIDENTE
    // insert.
    static const QStringList values{
        fullWidth("MARIA APARECIDA CONCEIÇÃO DE ASSUNÇÃO", 100),
        fullWidth("GESTÃO DE 01 DE FEVEREIRO DE 2026 A 31 DE JANEIRO", 50), QStringLiteral("ÉPOCA 2026"),
        fullWidth("JOSÉ ANTÔNIO FALCÃO DA CONCEIÇÃO ÍCARO", 100), // RESP_TRANSPORTE
    };
    return values;
}

const QStringList& vacancyValues()
{
    // These fill ESCOLA, TURNO and SERIE of each VAGAS row, in that order.
    static const QStringList values{
        fullWidth("ESCOLA MUNICIPAL PROFESSORA MARIA DA CONCEIÇÃO", 100),
        fullWidth("INTEGRAL MANHÃ E TARDE", 100),
        fullWidth("1º ANO DO ENSINO FUNDAMENTAL - EDUCAÇÃO INTEGRAL", 100),
    };
    return values;
}

const QStringList& transportValues()
{
    // Ordered as the C_TRANSPORTE insert lists its columns.
    static const QStringList values{
        fullWidth("JOÃO ÉRICO DA CONCEIÇÃO ÂNGELO BRANDÃO", 100),              // NOME_ALUNO
        fullWidth("INTEGRAL MANHÃ E TARDE", 50),                               // TURNO
        fullWidth("RUA DOUTOR JOSÉ JOÃO DE SOUZA ÁVILA, PONTO DA PRAÇA", 200), // LOCAL_EMBARQUE
        fullWidth("ESCOLA MUNICIPAL PROFESSORA MARIA DA CONCEIÇÃO", 100),      // ESCOLA
        fullWidth("MARIA DA CONCEIÇÃO APARECIDA DE ASSUNÇÃO", 100),            // RESPONSAVEL_1
        fullWidth("JOSÉ ANTÔNIO FALCÃO ÍCARO MÜLLER", 100),                    // NOME_MONITOR
    };
    return values;
}

// The names of a class group: school, class, grade and shift.
const QStringList& classGroupValues()
{
    // Indexed one by one in the seed: 0 goes to ESCOLA, 1 to TURMAS, 2 to SERIE and 3 to TURNO.
    static const QStringList values{
        fullWidth("ESCOLA MUNICIPAL PROFESSORA MARIA DA CONCEIÇÃO", 100), fullWidth("TURMA INTEGRAL DA TARDE", 40),
        fullWidth("1º ANO DO ENSINO FUNDAMENTAL - EDUCAÇÃO INTEGRAL", 100),
        fullWidth("INTEGRAL/MANHÃ/TARDE/", 100).remove(u' '), // one word
    };
    return values;
}

// A staff member's name, job and telephone, as the contact cards print them.
const QStringList& staffValues()
{
    static const QStringList values{
        fullWidth("MARIA DA CONCEIÇÃO APARECIDA DE ASSUNÇÃO", 100),
        fullWidth("AUXILIAR DE SERVIÇOS GERAIS", 50),
        QStringLiteral("(62)99123-4567"),
    };
    return values;
}

// The name of the month sheet the attendance sheet prints, as long as its column allows.
const QStringList& attendanceValues()
{
    static const QStringList values{fullWidth("MARÇO DE 2026", 15)};
    return values;
}

// Makes an SQL string literal by wrapping the text in single quotes. The text must hold no single
// quote of its own, and none of the lists here do.
QString quoted(const QString& text)
{
    return u'\'' + text + u'\'';
}

} // namespace

namespace documents {

// GoogleTest looks this up in the parameter's namespace, so that failure messages and test
// listings print a document by its name.
void PrintTo(const Document& document, std::ostream* out)
{
    *out << document.name.toStdString();
}

} // namespace documents

namespace {

// Runs once for each registered document, printing that document with long, accented data in every
// dataset it may read.
class NothingOverlapsTest : public ScreenFixture, public ::testing::WithParamInterface<documents::Document> {
protected:
    void seed() override
    {
        QStringList requests = requestValues();
        // Each value becomes a quoted literal, so joining them with commas gives the VALUES list.
        std::transform(requests.begin(), requests.end(), requests.begin(), quoted);
        // Three rows that differ only in code and dates: code 2 gives attendance '2026-12-02' and
        // birth '2020-11-22'.
        for (int code = 1; code <= 3; ++code)
            database.execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, DATA_ATENDIMENTO, DATA_NASC, "
                                            "NOME_ALUNO, RESPONSAVEL_1, RESPONSAVEL_2, ENDERECO, BAIRRO, CONTATO_1, "
                                            "CONTATO_2, NOMES_SERIES, NOME_ESCOLAS, NOMES_TURNOS, NIS_ALUNO, OBS) "
                                            "VALUES (%1, '2026-12-0%1', '2020-11-2%1', %2)")
                                 .arg(code)
                                 .arg(requests.join(u',')));
        // Waiting, so that the waiting list prints them.
        database.execute(QStringLiteral("UPDATE ENCAMINHAMENTO SET STATUS = 'AGUARDANDO'"));
        QStringList registration = registrationValues();
        std::transform(registration.begin(), registration.end(), registration.begin(), quoted);
        for (int code = 1; code <= 3; ++code)
            database.execute(QStringLiteral("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, DATA_ATENDIMENTO, DATA_NASC, "
                                            "NOME_ALUNO, CPF, NIS_ALUNO, ENDERECO, BAIRRO, RESPONSAVEL_1, CONTATO_1, "
                                            "RESPONSAVEL_2, CONTATO_2, NOME_ESCOLA, NOME_SERIE, NOME_TURNO, "
                                            "DECL_TRABALHO, DECL_ENDERECO, NUM_SUS, DEFICIENCIA, CONTROLE_INTERNO) "
                                            "VALUES (%1, '2026-12-0%1', '2020-11-2%1', %2)")
                                 .arg(code)
                                 .arg(registration.join(u',')));
        // Sets the four enrolment dates on whatever rows the table already holds.
        database.execute(QStringLiteral("UPDATE CAD_ESCOLAR_CRON SET DATA_I_E_I = '2027-02-01', DATA_F_E_I = "
                                        "'2027-02-12', DATA_I_E_F = '2027-01-18', DATA_F_E_F = '2027-01-29'"));
        QStringList chair = chairValues();
        std::transform(chair.begin(), chair.end(), chair.begin(), quoted);
        database.execute(QStringLiteral("INSERT INTO PRESIDENTE (CODIGO_PRESIDENTE, NOME_PRESIDENTE, DATA_VIGENTE, "
                                        "ANO_VIGENTE, RESP_TRANSPORTE) VALUES (1, %1)")
                             .arg(chair.join(u',')));
        QStringList transport = transportValues();
        std::transform(transport.begin(), transport.end(), transport.begin(), quoted);
        for (int id = 1; id <= 3; ++id)
            database.execute(QStringLiteral("INSERT INTO C_TRANSPORTE (ID, DATA_HOJE, NOME_ALUNO, TURNO, "
                                            "LOCAL_EMBARQUE, ESCOLA, RESPONSAVEL_1, NOME_MONITOR) "
                                            "VALUES (%1, '2026-12-0%1', %2)")
                                 .arg(id)
                                 .arg(transport.join(u',')));
        const QStringList group = classGroupValues();
        // One row in each name table, each with id 1, so the ENTURMACAO row below joins all four.
        database.execute(QStringLiteral("INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (1, %1)").arg(quoted(group[0])));
        database.execute(QStringLiteral("INSERT INTO TURMAS (ID, TURMA) VALUES (1, %1)").arg(quoted(group[1])));
        database.execute(QStringLiteral("INSERT INTO SERIE (SERIE_ID, SERIE) VALUES (1, %1)").arg(quoted(group[2])));
        database.execute(QStringLiteral("INSERT INTO TURNO (TUNO_ID, TURNO) VALUES (1, %1)").arg(quoted(group[3])));
        database.execute(QStringLiteral("INSERT INTO ENTURMACAO (ID, ID_TURMAS, ID_ESCOLA, ID_SERIE, ID_TURNO) "
                                        "VALUES (1, 1, 1, 1, 1)"));
        // Places students 1 to 3 in class group 1.
        for (int code = 1; code <= 3; ++code)
            database.execute(QStringLiteral("INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (1, %1)").arg(code));
        QStringList staff = staffValues();
        std::transform(staff.begin(), staff.end(), staff.begin(), quoted);
        database.execute(
            QStringLiteral("INSERT INTO FUNCIONARIO (ID, NOME, FUNCAO, CONTATO) VALUES (1, %1)").arg(staff.join(u',')));
        // Three lines of the first month sheet for the staff member at the class group's school.
        database.execute(QStringLiteral("UPDATE RH_FREQ_CABECA SET MES = %1 WHERE ID = (SELECT MIN(ID) FROM "
                                        "RH_FREQ_CABECA)")
                             .arg(quoted(attendanceValues()[0])));
        // Each line points at the same sheet through MIN(ID). The numbers sit at the ends of the
        // 32-bit range, so every numeric column prints ten or eleven characters.
        for (int line = 1; line <= 3; ++line)
            database.execute(QStringLiteral("INSERT INTO RH_FREQ_CORPO (ID, ID_ESCOLA, ID_FUNCIONARIO, FALTAS, "
                                            "ATESTADO, LIC_GESTACAO, DIAS_FERIAS, DIAS_TRABALHADO, "
                                            "ADICIONAL_ZONA_RURAL, ADICIONAL_NOTURNO) SELECT MIN(ID), 1, 1, "
                                            "-2147483647, 2147483647, -2147483647, 2147483647, 2147483647, 'S', 'N' "
                                            "FROM RH_FREQ_CABECA"));
        QStringList vacancy = vacancyValues();
        std::transform(vacancy.begin(), vacancy.end(), vacancy.begin(), quoted);
        // After the three quoted names, QTD_VAGAS gets 2147483647 and Q_MAT_1 gets -2147483647.
        for (int code = 1; code <= 3; ++code)
            database.execute(QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, TURNO, SERIE, QTD_VAGAS, "
                                            "Q_MAT_1) VALUES (%1, %2, 2147483647, -2147483647)")
                                 .arg(code)
                                 .arg(vacancy.join(u',')));
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A fixed clock makes the printed date 13/12/2026, which vocabulary() lists.
        seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(9, 0));
        // Each dataset is opened before the form is made, so the document prints the seeded rows.
        for (db::ClientDataSet* chain : {dm->cdsaluno, dm->cdsvagas, dm->cdspresidente, dm->cds_cad_escolar_anual,
                                         dm->cds_cad_cronograma_escolar, dm->cds_funcionario, dm->cds_controle_transp})
            chain->open();

        // The form is made with no parent and is owned by the fixture.
        form.reset(GetParam().make(nullptr));
        pdfPath = folder.filePath(QStringLiteral("document.pdf"));
        ASSERT_TRUE(form->writePdf(pdfPath));
        pdf = std::make_unique<PdfText>(pdfPath);
        // A failed ASSERT here ends the test. Every document must fit one page, because the band
        // and paper checks use a single PrintedPage built from the form's layout.
        ASSERT_EQ(pdf->pages(), 1);
        page = std::make_unique<PrintedPage>(form->QuickRep1);
    }

    // Every word the page may show: the layout's fixed texts, the rows' values, the
    // dates and the page number. A word cut at its box's edge is the start of one.
    QStringList vocabulary() const
    {
        QStringList texts = requestValues() + registrationValues() + calendarValues() + chairValues() +
                            vacancyValues() + classGroupValues() + staffValues() + transportValues() +
                            attendanceValues();
        texts << QStringLiteral("13/12/2026 1 2 3 2147483647 -2147483647 AGUARDANDO");
        // The waiting list prints the first student's initials, so those count as a known word
        // too.
        texts << TRelFilaEspera::initials(requestValues()[0]);
        for (int day = 1; day <= 3; ++day)
            texts << QStringLiteral("2%1/11/2020 0%1/12/2026").arg(day);
        // Each label in each band adds its fixed text.
        for (const report::Band& band : form->QuickRep1.bands)
            for (const report::Element& element : band.elements)
                if (element.kind == report::Element::Kind::Label)
                    texts << element.text;
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        // Joining everything and splitting on any run of whitespace turns phrases into single
        // words.
        return texts.join(u' ').split(blanks, Qt::SkipEmptyParts);
    }

    QTemporaryDir folder;
    std::unique_ptr<report::ReportForm> form;
    QString pdfPath;
    std::unique_ptr<PdfText> pdf;
    std::unique_ptr<PrintedPage> page;
};

QString describe(const PdfText::Word& word)
{
    return QStringLiteral("\"%1\" at %2,%3 to %4,%5")
        .arg(word.text)
        .arg(word.left, 0, 'f', 1)
        .arg(word.top, 0, 'f', 1)
        .arg(word.right, 0, 'f', 1)
        .arg(word.bottom, 0, 'f', 1);
}

TEST_P(NothingOverlapsTest, TextsKeepApartInsideTheirBandsAndThePaper)
{
    const QList<PdfText::Word>& words = pdf->words();
    ASSERT_FALSE(words.isEmpty());
    const QStringList known = vocabulary();
    for (const PdfText::Word& word : words) {
        const QRectF box(QPointF(word.left, word.top), QPointF(word.right, word.bottom));
        EXPECT_TRUE(page->paper().contains(box)) << qPrintable(describe(word));
        EXPECT_TRUE(page->insideOneBand(box)) << qPrintable(describe(word));
        // Two texts that touch read back as one word that none of them holds. A cut text
        // ends in "…".
        QString start = word.text;
        if (start.endsWith(u'\u2026'))
            start.chop(1);
        // If no known word starts with the printed word, two texts ran into each other.
        const bool whole = std::any_of(known.begin(), known.end(),
                                       [&start](const QString& k) { return k.startsWith(start); });
        EXPECT_TRUE(whole) << "texts run together: " << qPrintable(describe(word));
    }
    // Checks every pair of words. across and down are how far the two boxes overlap on each axis,
    // and a pair fails only if both exceed 0.05 mm. For example, [10, 20] and [19.9, 30] overlap
    // across by 0.1 mm, so they fail if they also overlap down.
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            const double across = std::min(words[i].right, words[j].right) - std::max(words[i].left, words[j].left);
            const double down = std::min(words[i].bottom, words[j].bottom) - std::max(words[i].top, words[j].top);
            EXPECT_FALSE(across > 0.05 && down > 0.05)
                << qPrintable(describe(words[i])) << " covers " << qPrintable(describe(words[j]));
        }
}

// The artwork leaves blank where the layouts print over it, with a millimetre of air.
TEST_P(NothingOverlapsTest, PicturesAreBlankUnderTheirTexts)
{
    for (const PdfText::Word& word : pdf->words()) {
        // Each word's box is grown by 1 mm on every side, which is the millimetre of air the
        // pictures must keep blank.
        const QRectF box(QPointF(word.left - 1, word.top - 1), QPointF(word.right + 1, word.bottom + 1));
        for (const PrintedPage::Picture& picture : page->pictures())
            EXPECT_EQ(picture.inkedPixels(box), 0) << qPrintable(describe(word)) << " prints over the picture at "
                                                   << picture.place.x() << " mm, " << picture.place.y() << " mm";
    }
}

TEST_P(NothingOverlapsTest, NoLineLiesRightBesideAnother)
{
    QList<QRectF> texts;
    for (const PdfText::Word& word : pdf->words())
        texts << QRectF(QPointF(word.left, word.top), QPointF(word.right, word.bottom));
    // Each string describes one pair of lines closer than 2.5 mm and is reported as its own
    // failure, so every pair shows in a single run.
    for (const QString& pair : page->linesCloserThan(pdfPath, texts, 2.5))
        ADD_FAILURE() << qPrintable(pair);
}

// Test names come from document names, so those names must be unique and use only letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Documents, NothingOverlapsTest, ::testing::ValuesIn(documents::Registry::all()),
                         [](const ::testing::TestParamInfo<documents::Document>& test) {
                             return test.param.name.toStdString();
                         });

} // namespace
