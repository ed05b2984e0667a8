/*
 * Exercises the advanced search window over three seeded placement requests. Each filter button
 * must write a given filter expression into the shared request dataset, and the count label must
 * show how many rows pass it. The fixture fixes the clock at 13 December 2026 and opens the
 * dataset before building the window, so the date defaults and the starting count of 3 are known.
 * Helpers pick combo entries by their text and click buttons looked up by object name.
 */
#include "placement/U_PesquisaRelatoriosEncaminhamento.h"
#include "tests/fixtures/ScreenFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class AdvancedSearchTest : public ScreenFixture {
protected:
    void seed() override
    {
        // Three rows chosen so that each filter splits them differently: two share a school and a
        // grade, two are waiting, one lacks a grade, a benefit answer and a birth date, and the
        // edit dates fall both inside and outside the current year.
        const char* const rows[] = {
            "1, '2026-12-01', 'MARIA', 'ANA', 'CENTRO', 'CMEI GIRASSOL', 'EJA', 'NOTURNO', 'AGUARDANDO', 'SIM', "
            "'2019-03-15', '2026-12-02'",
            "2, '2026-12-10', 'MARCOS', 'BIA', 'CENTRO NOVO', 'CMEI GIRASSOL', 'EJA', 'MATUTINO', 'ENCAMINHADO', "
            "'NAO', "
            "NULL, '2025-06-01'",
            "3, '2026-11-30', 'JOAO', 'CLARA', 'VILA', 'E.M. VILA NOVA', NULL, 'NOTURNO', 'AGUARDANDO', NULL, NULL, "
            "'2026-01-20'",
        };
        for (const char* values : rows)
            database.execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, DATA_ATENDIMENTO, NOME_ALUNO, "
                                            "RESPONSAVEL_1, BAIRRO, NOME_ESCOLAS, NOMES_SERIES, NOMES_TURNOS, STATUS, "
                                            "RECEBE_S_N, DATA_NASC, DATA_ED) VALUES (%1)")
                                 .arg(QString::fromUtf8(values)));
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The clock is set before the window is built, because its date pickers take their
        // defaults from it.
        seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
        // The dataset must already be open when the window shows, because the window's count label
        // must read 3 at once.
        dm->cdsaluno->open();
        search = std::make_unique<TFormPesquisaEncaminhamentoAvancada>();
        search->show();
    }

    void choose(const char* combo, const QString& text)
    {
        QComboBox* box = search->combo(QString::fromLatin1(combo));
        ASSERT_NE(box, nullptr) << combo;
        // findText returns -1 for a missing entry, and setCurrentIndex(-1) leaves the box with no
        // selection instead of failing, so only a wrong combo name is caught by the assertion
        // above.
        box->setCurrentIndex(box->findText(text));
    }
    void press(const char* button) { QTest::mouseClick(search->button(QString::fromLatin1(button)), Qt::LeftButton); }

    std::unique_ptr<TFormPesquisaEncaminhamentoAvancada> search;
};

TEST_F(AdvancedSearchTest, EachGroupBuildsItsFilterAndCounts)
{
    EXPECT_EQ(search->windowTitle(), QStringLiteral("FORMULARIO DE PESQUISAS  E FILTROS"));
    // Label38 holds the count of requests passing the current filter; with no filter set it counts
    // all three.
    EXPECT_EQ(search->Label38->text(), QStringLiteral("3"));
    // For example, the benefit combo shows "NÃO" while its filter compares the stored 'NAO', and
    // the waiting status matches rows 1 and 3, giving 2.
    const struct {
        std::vector<std::pair<const char*, const char*>> choices;
        const char* button;
        const char* filter;
        const char* count;
    } cases[] = {
        {{{"edtStatus", "AGUARDANDO"}}, "btn_filtra_status", "status = 'AGUARDANDO'", "2"},
        {{{"db_serie_3", "EJA"}}, "btn_filtra_serie", "nomes_series = 'EJA'", "2"},
        {{{"db_bolsa_familia", "NÃO"}}, "btn_filtra_bf", "recebe_s_n = 'NAO'", "1"},
        {{{"db_bolsa_familia", "SIM"}}, "btn_filtra_bf", "recebe_s_n = 'SIM'", "1"},
        {{{"db_escolas_4", "CMEI GIRASSOL"}}, "btn_filtra_escola", "nome_escolas = 'CMEI GIRASSOL'", "2"},
        {{{"edt_nome_escola", "CMEI GIRASSOL"}, {"edt_nome_serie", "EJA"}, {"edt_nome_turno", "NOTURNO"}},
         "Button4",
         "nome_escolas = 'CMEI GIRASSOL'and nomes_series ='EJA'and nomes_turnos ='NOTURNO'",
         "1"},
        {{{"db_escola_3", "E.M. VILA NOVA"}, {"db_status_3", "AGUARDANDO"}},
         "Button2",
         "nome_escolas = 'E.M. VILA NOVA'and status ='AGUARDANDO'",
         "1"},
        {{{"db_serie_6", ""}, {"db_status_6", "AGUARDANDO"}},
         "Button6",
         "nomes_series = ''and status ='AGUARDANDO'",
         "1"}, // the empty last grade finds the request without one
    };
    for (const auto& c : cases) {
        // Clearing first makes every case start from the unfiltered set, so earlier cases cannot
        // narrow later ones.
        QTest::mouseClick(search->btlimpafiltro, Qt::LeftButton);
        for (const auto& [combo, text] : c.choices)
            choose(combo, QString::fromUtf8(text));
        press(c.button);
        EXPECT_EQ(dm->cdsaluno->filter(), QString::fromUtf8(c.filter));
        EXPECT_EQ(search->Label38->text(), QString::fromUtf8(c.count)) << c.filter;
    }
}

TEST_F(AdvancedSearchTest, DatesDistrictAndNames)
{
    // The start picker is 1 January of the clock's year.
    EXPECT_EQ(search->DateTimePicker3->date(), QDate(2026, 1, 1)) << "the current year, not a fixed one";
    EXPECT_EQ(search->DateTimePicker4->date(), QDate(2026, 12, 13));
    press("Button8"); // edited this year
    // The DATA_ED values of rows 1 and 3, 2026-12-02 and 2026-01-20, fall inside the range and row
    // 2's 2025-06-01 does not, giving 2.
    EXPECT_EQ(dm->cdsaluno->filter(), QStringLiteral("DATA_ED>='01/01/2026' and DATA_ED<='13/12/2026'"));
    EXPECT_EQ(search->Label38->text(), QStringLiteral("2"));
    choose("db_status_7", QStringLiteral("AGUARDANDO"));
    press("Button7");
    EXPECT_EQ(search->Label38->text(), QStringLiteral("2"));
    // Attended this month takes rows 1 and 2, dated 1 and 10 December 2026, again giving 2.
    press("BitBtn6"); // attended this month
    EXPECT_EQ(search->Label38->text(), QStringLiteral("2"));

    // The district box filters on each keystroke; "cen" matches both CENTRO districts.
    QTest::keyClicks(search->edtbairro, QStringLiteral("cen"));
    EXPECT_EQ(search->Label38->text(), QStringLiteral("2")) << "the count follows every keystroke";
    // The trailing space narrows the match to a single district.
    QTest::keyClicks(search->edtbairro, QStringLiteral("tro "));
    EXPECT_EQ(search->Label38->text(), QStringLiteral("1"));

    // setText without any key events still refilters; only row 3's guardian starts with "CL".
    search->edtmae->setText(QStringLiteral("CL"));
    EXPECT_EQ(search->Label38->text(), QStringLiteral("1"));
    // Clearing drops the filter, bringing the count back to 3, yet leaves the guardian box's text
    // as it was.
    QTest::mouseClick(search->btlimpafiltro, Qt::LeftButton);
    EXPECT_EQ(search->Label38->text(), QStringLiteral("3"));
    EXPECT_EQ(search->edtmae->text(), QStringLiteral("CL")) << "the mother's box keeps its text";
}

TEST_F(AdvancedSearchTest, TheAgeOfTheCurrentRequest)
{
    ASSERT_TRUE(dm->cdsaluno->locate(QStringLiteral("CODIGO"), qint64{1}));
    // Row 1, born 15 March 2019, is 7 on 13 December 2026; the label adds " Anos " after the
    // number.
    EXPECT_EQ(search->lb_idade->text(), QStringLiteral("7 Anos "));
    ASSERT_TRUE(dm->cdsaluno->locate(QStringLiteral("CODIGO"), qint64{2}));
    // Row 2 has no birth date.
    EXPECT_TRUE(search->lb_idade->text().isEmpty()) << "no birth date, no age and no error box";
    EXPECT_TRUE(seams.dialogs->shown.isEmpty());
}

} // namespace
