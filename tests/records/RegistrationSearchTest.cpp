/*
 * Drives the school-registration search screen against the shared cds_cad_escolar_anual data set
 * and checks what it leaves there: the filter text, the sort field, the listed codes and the
 * Label38 count. The fixture seeds six rows, orders the data set by CODIGO and builds one search
 * screen under an owner widget. The helpers pick combo texts, click buttons and read the listed
 * codes in grid order. Each group of boxes has its own button that replaces the filter, and the
 * name boxes replace it again. btfiltragem changes the sort field, and btlimpafiltro clears some
 * boxes and reads the rows again; the last test opens the kept instance through ui::openKept
 * twice.
 */
#include "records/U_PesquisaCadastroEscolar.h"
#include "records/UnitCadastroAlunoAnual.h"
#include "tests/fixtures/ScreenFixture.h"

#include "widgets/ScreenOpener.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

// Failed comparisons show the texts themselves.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A school list of an installation may hold a name with an apostrophe.
const QString kApostropheSchool = u"E.M. JOANA D'ARC"_s;

class RegistrationSearchTest : public ScreenFixture {
protected:
    // Row 3 has no grade, and row 5 has no name and no criterion. CONTROLE_INTERNO holds 1, 2, 3,
    // 10, 100 and 1000, so its text order differs from its number order.
    void seed() override
    {
        // CODIGO, NOME_ALUNO, NOME_ESCOLA, NOME_SERIE, NOME_TURNO, CRITERIO, CONTROLE_INTERNO
        const char* const rows[] = {
            "1, 'MARIA SILVA', 'CMEI GIRASSOL', 'MATERNAL I', 'MATUTINO', 'VULNERAVEL', '2'",
            "2, 'JOAO SILVA SANTOS', 'CMEI GIRASSOL', 'MATERNAL I', 'VESPERTINO', 'ESPECIAL', '10'",
            "3, 'ANA D''AVILA', 'CMEI GIRASSOL', NULL, 'MATUTINO', 'VULNERAVEL', '1'",
            "4, 'PEDRO COSTA', 'E.M. VILA NOVA', '1° E. MEDIO', 'MATUTINO', 'OUTROS', '100'",
            "5, NULL, 'E.M. VILA NOVA', 'EJA', 'NOTURNO', NULL, '1000'",
            "6, 'BIA LIMA', 'E.M. JOANA D''ARC', 'EJA', 'NOTURNO', 'ENDERECO PROXIMO', '3'",
        };
        for (const char* values : rows)
            insert(values);
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Ordering by CODIGO first makes codes() list rows by code, so a sort chosen later shows
        // up as a change of order.
        rows()->setIndexFieldNames(u"CODIGO"_s);
        owner = std::make_unique<QWidget>();
        search = std::make_unique<TFormPesquisaCadastroEscolar>(owner.get());
    }

    void insert(const char* values) const
    {
        // The values are pasted into the SQL as written, so apostrophes inside the rows are
        // already doubled, as in 'ANA D''AVILA'.
        execute(u"INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO, NOME_ESCOLA, NOME_SERIE, NOME_TURNO, CRITERIO, "
                "CONTROLE_INTERNO) VALUES (%1)"_s.arg(QString::fromUtf8(values)));
    }

    db::ClientDataSet* rows() const { return dm->cds_cad_escolar_anual; }

    // Picks a text in a box, or no choice at all for null.
    static void choose(TFormPesquisaCadastroEscolar& screen, const char* box, const char* text)
    {
        QComboBox* list = screen.combo(QString::fromLatin1(box));
        ASSERT_NE(list, nullptr) << box;
        // A null text maps to index -1, which leaves the box with no current item. A text that is
        // not listed fails the assertion, which ends only this helper, not the test.
        const int index = text ? list->findText(QString::fromUtf8(text)) : -1;
        ASSERT_TRUE(!text || index >= 0) << box << ": " << text;
        list->setCurrentIndex(index);
    }

    static void press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The codes of the rows the grid shows, in its order.
    QString codes() const
    {
        QStringList all;
        // Walks the data set by position, so the order is whatever index and filter are active;
        // CODIGO must hold a qint64 or std::get throws.
        for (int row = 0; row < rows()->recordCount(); ++row)
            all << QString::number(std::get<qint64>(rows()->valueAt(row, rows()->fieldIndex(u"CODIGO"_s))));
        return all.join(u'|');
    }

    // Declared before search, and members are destroyed in reverse order, so the screen goes
    // before its parent.
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<TFormPesquisaCadastroEscolar> search;
};

TEST_F(RegistrationSearchTest, EachGroupFiltersOnItsOwnBoxesAndCounts)
{
    search->show();
    // Before any button is pressed, the count covers all six seeded rows.
    EXPECT_EQ(search->Label38->text(), u"6"_s);
    // Added to the group-7 school box so choose can find it; the last case then expects the quote
    // doubled in the filter, as D''ARC.
    search->combo(u"db_escola_7"_s)->addItem(kApostropheSchool);
    const struct {
        std::vector<std::pair<const char*, const char*>> choices;
        const char* button;
        const char* filter;
        const char* codes;
    } cases[] = {
        {{{"db_escola_5", "CMEI GIRASSOL"}, {"db_serie_5", "MATERNAL I"}, {"db_turno_5", "MATUTINO"}},
         "Button3",
         "NOME_ESCOLA = 'CMEI GIRASSOL'and NOME_SERIE ='MATERNAL I'and NOME_TURNO ='MATUTINO'",
         "1"},
        {{{"db_escola_1", "E.M. VILA NOVA"}}, "Button2", "NOME_ESCOLA = 'E.M. VILA NOVA'", "4|5"},
        // A box left without a choice matches the rows that have nothing in its column.
        {{{"db_escola_2", "CMEI GIRASSOL"}, {"db_serie_2", nullptr}},
         "Button4",
         "NOME_ESCOLA = 'CMEI GIRASSOL'and NOME_SERIE =''",
         "3"},
        {{{"db_escola_2", "CMEI GIRASSOL"}, {"db_serie_2", ""}},
         "Button4",
         "NOME_ESCOLA = 'CMEI GIRASSOL'and NOME_SERIE =''",
         "3"},
        {{{"db_escola_3", "E.M. VILA NOVA"}, {"db_turno_3", nullptr}},
         "Button5",
         "NOME_ESCOLA = 'E.M. VILA NOVA'and NOME_TURNO =''",
         ""},
        {{{"db_escola_3", "CMEI GIRASSOL"}, {"db_turno_3", "MATUTINO"}},
         "Button5",
         "NOME_ESCOLA = 'CMEI GIRASSOL'and NOME_TURNO ='MATUTINO'",
         "1|3"},
        {{{"db_escola_6", "CMEI GIRASSOL"},
          {"db_serie_6", "MATERNAL I"},
          {"db_turno_6", "VESPERTINO"},
          {"db_criterio_6", "ESPECIAL"}},
         "Button1",
         "NOME_ESCOLA = 'CMEI GIRASSOL'and NOME_SERIE ='MATERNAL I'and NOME_TURNO ='VESPERTINO'and CRITERIO "
         "='ESPECIAL'",
         "2"},
        {{{"db_escola_7", "E.M. JOANA D'ARC"}, {"db_serie_7", "EJA"}, {"db_criterio_7", "ENDERECO PROXIMO"}},
         "Button6",
         "NOME_ESCOLA = 'E.M. JOANA D''ARC'and NOME_SERIE ='EJA'and CRITERIO ='ENDERECO PROXIMO'",
         "6"},
    };
    // The cases share one screen and never reset their boxes, so db_escola_2 and db_escola_3 keep
    // their choice into the next case that reuses them. Each button builds the filter from its own
    // group's boxes only.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        for (const auto& [box, text] : c.choices)
            choose(*search, box, text);
        press(search->button(QString::fromLatin1(c.button)));
        // Compared character for character, spacing around "and" included, so any change in how
        // the filter is assembled shows here.
        EXPECT_EQ(rows()->filter(), QString::fromUtf8(c.filter));
        EXPECT_TRUE(rows()->filtered());
        // Example: the group-2 case with no grade keeps only row 3, the one CMEI GIRASSOL row
        // whose NOME_SERIE is null, giving "3".
        EXPECT_EQ(codes(), QString::fromLatin1(c.codes));
        // Label38 follows the filtered count, so the group-1 case shows "2" for rows 4 and 5.
        EXPECT_EQ(search->Label38->text(), QString::number(rows()->recordCount()));
    }
}

TEST_F(RegistrationSearchTest, SortsTheInscriptionAsTextAndKeepsTheFilter)
{
    search->show();
    // With neither sort option checked, btfiltragem keeps the CODIGO order.
    press(search->btfiltragem);
    EXPECT_EQ(rows()->indexFieldNames(), u"CODIGO"_s) << "no option chosen, no change";

    choose(*search, "db_escola_3", "CMEI GIRASSOL");
    choose(*search, "db_turno_3", "MATUTINO");
    press(search->button(u"Button5"_s));
    // The inscription option sorts on CONTROLE_INTERNO as text. Rows 1 and 3 pass the filter with
    // '2' and '1', so row 3 comes first.
    search->radioinscricao->setChecked(true);
    press(search->btfiltragem);
    EXPECT_EQ(rows()->indexFieldNames(), u"CONTROLE_INTERNO"_s);
    EXPECT_EQ(codes(), u"3|1"_s) << "\"1\" before \"2\"";
    EXPECT_EQ(rows()->filter(), u"NOME_ESCOLA = 'CMEI GIRASSOL'and NOME_TURNO ='MATUTINO'"_s);

    // Clearing reads the rows again but keeps the inscription sort, so all six come back in the
    // text order of CONTROLE_INTERNO.
    press(search->btlimpafiltro);
    // "1", "10", "100", "1000", "2", "3"
    EXPECT_EQ(codes(), u"3|2|4|5|1|6"_s);
    EXPECT_EQ(rows()->indexFieldNames(), u"CONTROLE_INTERNO"_s) << "reading again keeps the order";
}

TEST_F(RegistrationSearchTest, LimparFiltroEmptiesThreeGroupsAndReadsAgain)
{
    search->show();
    const char* const kept[] = {"db_escola_1", "db_escola_2", "db_serie_2", "db_escola_3", "db_turno_3"};
    const char* const emptied[] = {"db_escola_5", "db_serie_5",    "db_turno_5",  "db_escola_6", "db_serie_6",
                                   "db_turno_6",  "db_criterio_6", "db_escola_7", "db_serie_7",  "db_criterio_7"};
    // Every box is set to index 1, so afterwards a kept box still shows 1 and an emptied one shows
    // -1.
    for (const char* name : kept)
        search->combo(QString::fromLatin1(name))->setCurrentIndex(1);
    for (const char* name : emptied)
        search->combo(QString::fromLatin1(name))->setCurrentIndex(1);
    search->edtmae->setText(u"E.M."_s);
    // Keys typed into the name box go through its own handling, which filters the rows before
    // clear is pressed.
    QTest::keyClicks(search->edtbuscanome, u"maria"_s);
    // Inserted after the screen read its rows, so it shows only if clearing reads the table again.
    insert("7, 'CARLA NOVA', 'CMEI CIRANDA', 'EJA', 'NOTURNO', 'OUTROS', '7'"); // another workstation

    // Leaves groups 1 to 3 and edtmae alone, and empties the group 5 to 7 boxes and the name box.
    press(search->btlimpafiltro);
    for (const char* name : kept)
        EXPECT_EQ(search->combo(QString::fromLatin1(name))->currentIndex(), 1) << name;
    for (const char* name : emptied)
        EXPECT_EQ(search->combo(QString::fromLatin1(name))->currentIndex(), -1) << name;
    EXPECT_EQ(search->edtmae->text(), u"E.M."_s);
    EXPECT_TRUE(search->edtbuscanome->text().isEmpty());
    // Emptying the name box filtered on an empty name, which leaves out the nameless row.
    EXPECT_EQ(rows()->filter(), u"NOME_ALUNO like '%'"_s);
    // Six rows in CODIGO order: row 5 is the nameless one left out, and row 7 is the one inserted
    // above.
    EXPECT_EQ(codes(), u"1|2|3|4|6|7"_s);
    EXPECT_EQ(search->Label38->text(), u"6"_s);

    press(search->btlimpafiltro); // the name box is empty already: no filter at all
    EXPECT_FALSE(rows()->filtered());
    // With no filter, the count covers all seven rows, the nameless one included.
    EXPECT_EQ(search->Label38->text(), u"7"_s);
}

TEST_F(RegistrationSearchTest, NameSearchesReplaceTheGroupFilterAndLeaveTheCount)
{
    search->show();
    choose(*search, "db_escola_1", "E.M. VILA NOVA");
    // Group 1 leaves rows 4 and 5 and sets the count to 2, which the name searches below never
    // change.
    press(search->button(u"Button2"_s));
    EXPECT_EQ(search->Label38->text(), u"2"_s);

    const struct {
        QLineEdit* box;
        const char* typed;
        const char* filter;
        const char* codes;
    } cases[] = {
        {search->edtbuscanome, "%silva", "NOME_ALUNO like '%SILVA%'", "1|2"}, // "%" finds the word anywhere
        {search->edtbuscanome, "ana d'", "NOME_ALUNO like 'ANA D''%'", "3"},
        {search->edtmae, "cmei", "NOME_ESCOLA like 'CMEI%'", "1|2|3"},
        {search->edtmae, "e.m. j", "NOME_ESCOLA like 'E.M. J%'", "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each box is emptied first, so the filter is built from this case's text alone.
        c.box->clear();
        QTest::keyClicks(c.box, QString::fromUtf8(c.typed));
        // The box upper-cases what is typed, and the filter uses that text.
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.typed).toUpper());
        // A trailing % is added and an apostrophe is doubled, so "ana d'" becomes like 'ANA D''%'.
        // The name filter replaces the group-1 filter, which is why CMEI rows 1 to 3 can show.
        EXPECT_EQ(rows()->filter(), QString::fromUtf8(c.filter));
        EXPECT_EQ(codes(), QString::fromLatin1(c.codes));
        EXPECT_EQ(search->Label38->text(), u"2"_s) << "the count is the last group filter's";
    }
}

TEST_F(RegistrationSearchTest, TheKeptScreenReturnsAsLeftAndItsViewStaysOnTheSharedRows)
{
    // Dropping the fixture's screen leaves ui::keptScreen to supply the single instance.
    search.reset(); // the program's one instance is the kept one
    // Opened from the registration screen, which lists what was found.
    TFormCadastroAlunoAnual registration(owner.get());
    registration.show();
    TFormPesquisaCadastroEscolar* first = nullptr;
    // The lambda is queued for the event loop; first is checked right after openKept, so the test
    // expects the lambda to have run by the time openKept returns.
    QTimer::singleShot(0, owner.get(), [&] {
        first = ui::keptScreen<TFormPesquisaCadastroEscolar>(owner.get());
        choose(*first, "db_escola_1", "E.M. VILA NOVA");
        press(first->button(u"Button2"_s));
        // Choosing the name option before btfiltragem sets the sort field to NOME_ALUNO, which
        // must outlast leaving through btSair.
        first->radionome->setChecked(true);
        press(first->btfiltragem);
        press(first->btSair);
    });
    ui::openKept<TFormPesquisaCadastroEscolar>(owner.get());
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isVisible());
    // Leaving hides the screen but keeps its filter and sort on the shared rows.
    EXPECT_EQ(rows()->filter(), u"NOME_ESCOLA = 'E.M. VILA NOVA'"_s) << "the registration screen shows this view";
    EXPECT_TRUE(rows()->filtered());
    EXPECT_EQ(rows()->indexFieldNames(), u"NOME_ALUNO"_s);

    // Lifts the filter from outside the search screen.
    rows()->setFiltered(false); // the registration screen's own "Filtro"
    TFormPesquisaCadastroEscolar* again = nullptr;
    QString school;
    QString count;
    // Reads the reopened screen's state inside the queued call, then closes it.
    QTimer::singleShot(0, owner.get(), [&] {
        again = ui::keptScreen<TFormPesquisaCadastroEscolar>(owner.get());
        school = again->combo(u"db_escola_1"_s)->currentText();
        count = again->Label38->text();
        again->close();
    });
    ui::openKept<TFormPesquisaCadastroEscolar>(owner.get());
    // The same object comes back, with its group-1 choice and its name option as they were left.
    EXPECT_EQ(again, first);
    EXPECT_EQ(school, u"E.M. VILA NOVA"_s);
    EXPECT_TRUE(again->radionome->isChecked());
    // The count is taken on showing, from the now unfiltered rows: all six, not the two left
    // earlier.
    EXPECT_EQ(count, u"6"_s) << "showing counts the view it finds";
    EXPECT_FALSE(again->isVisible());
}

} // namespace
