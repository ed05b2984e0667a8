/*
 * Drives the referral search form against four seeded ENCAMINHAMENTO rows. It checks the filter
 * text, row set, count label and sort that the form leaves on dm->cdsaluno. Each test's fixture
 * pins the clock to 13 December 2026, opens the dataset and shows a fresh form, so every test
 * starts from the unfiltered list of four. Buttons are pressed with QTest clicks and combo choices
 * are made by text. Results are read back as the dataset's codes in their current order, so one
 * string shows both filtering and sorting.
 */
#include "placement/U_pesquisa.h"
#include "tests/fixtures/ScreenFixture.h"

#include "widgets/DBGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SearchTest : public ScreenFixture {
protected:
    void seed() override
    {
        // Row 3 falls in November and has NULL responsible and shift, and its doubled quote is SQL
        // escaping for an apostrophe. Row 4 is the only one at another school and is dated on the
        // pinned day itself, so it tests the inclusive upper date bound.
        const char* const rows[] = {
            "1, '2026-12-01', 'MARIA SILVA', 'ANA SOUZA', 'CMEI GIRASSOL', 'EJA', 'NOTURNO', 'AGUARDANDO'",
            "2, '2026-12-10', 'MARCOS LIMA', 'ANA MARIA', 'CMEI GIRASSOL', 'EJA', 'NOTURNO', 'ENCAMINHADO'",
            "3, '2026-11-30', 'JOAO D''AVILA', NULL, 'CMEI GIRASSOL', 'EJA', NULL, 'AGUARDANDO'",
            "4, '2026-12-13', 'ANA COSTA', 'BIA COSTA', 'E.M. CORA CORALINA', 'EJA', 'NOTURNO', 'AGUARDANDO'",
        };
        for (const char* values : rows)
            database.execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, DATA_ATENDIMENTO, NOME_ALUNO, "
                                            "RESPONSAVEL_1, NOME_ESCOLAS, NOMES_SERIES, NOMES_TURNOS, STATUS) "
                                            "VALUES (%1)")
                                 .arg(QString::fromUtf8(values)));
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Fixes "now" so the form's default range runs from the 1st to the 13th of December.
        seams.clock->moment = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
        dm->cdsaluno->open();
        search = std::make_unique<TFormPesquisaEncaminhamento>();
        search->show();
    }

    void choose(QComboBox* box, const char* text) { box->setCurrentIndex(box->findText(QString::fromUtf8(text))); }
    // Joins the first column of every visible row in the dataset's current order, for example
    // "1|3". std::get throws if that column holds anything other than a qint64.
    QString codes()
    {
        QStringList all;
        for (int row = 0; row < dm->cdsaluno->recordCount(); ++row)
            all << QString::number(std::get<qint64>(dm->cdsaluno->valueAt(row, 0)));
        return all.join(u'|');
    }

    std::unique_ptr<TFormPesquisaEncaminhamento> search;
};

TEST_F(SearchTest, OpensOnTheWholeListWithThisMonthsDates)
{
    EXPECT_EQ(search->lbl_total_aluno->text(), QStringLiteral("4"));
    EXPECT_EQ(search->DateTimePicker1->date(), QDate(2026, 12, 1));
    EXPECT_EQ(search->DateTimePicker2->date(), QDate(2026, 12, 13));
    EXPECT_EQ(search->db_escola_5->count(), 32);
}

TEST_F(SearchTest, FilterButtonsBuildTheirTextsAndCount)
{
    choose(search->db_escola_5, "CMEI GIRASSOL");
    choose(search->db_serie_5, "EJA");
    choose(search->db_turno_5, "NOTURNO");
    choose(search->db_status_5, "AGUARDANDO");
    QTest::mouseClick(search->Button3, Qt::LeftButton);
    EXPECT_EQ(dm->cdsaluno->filter(), QStringLiteral("nome_escolas = 'CMEI GIRASSOL'and nomes_series ='EJA'and "
                                                     "nomes_turnos ='NOTURNO'and status ='AGUARDANDO'"));
    EXPECT_EQ(codes(), QStringLiteral("1"));
    EXPECT_EQ(search->lbl_total_aluno->text(), QStringLiteral("1"));
    EXPECT_EQ(dm->cdsaluno->indexFieldNames(), QStringLiteral("codigo"));

    search->db_turno_5->setCurrentIndex(-1); // left without a choice: compared with ''
    QTest::mouseClick(search->Button3, Qt::LeftButton);
    // Row 3's NULL shift matches the empty comparison, and row 1 drops out because its shift is
    // NOTURNO.
    EXPECT_EQ(codes(), QStringLiteral("3"));

    choose(search->db_escola_3, "CMEI GIRASSOL");
    choose(search->db_status_3, "AGUARDANDO");
    QTest::mouseClick(search->btn_filtra_esc_status, Qt::LeftButton);
    EXPECT_EQ(codes(), QStringLiteral("1|3"));
    EXPECT_EQ(search->lbl_total_aluno->text(), QStringLiteral("2"));
}

TEST_F(SearchTest, DatesAreInclusiveAndNamesNarrowWithoutCounting)
{
    QTest::mouseClick(search->BitBtn6, Qt::LeftButton);
    EXPECT_EQ(dm->cdsaluno->filter(),
              QStringLiteral("data_atendimento>='01/12/2026' and data_atendimento<='13/12/2026'"));
    // Rows 1 (1st) and 4 (13th) sit on the bounds and are kept, and only row 3, dated 30 November,
    // is left out.
    EXPECT_EQ(search->lbl_total_aluno->text(), QStringLiteral("3"));

    QTest::mouseClick(search->btn_filtro, Qt::LeftButton);
    QTest::keyClicks(search->edtpesquisa, QStringLiteral("mar"));
    EXPECT_EQ(search->edtpesquisa->text(), QStringLiteral("MAR"));
    // Only MARIA SILVA and MARCOS LIMA match "MAR".
    EXPECT_EQ(dm->cdsaluno->recordCount(), 2);
    // The label read 3 after the date filter, so this 4 was set by btn_filtro.
    EXPECT_EQ(search->lbl_total_aluno->text(), QStringLiteral("4")) << "typing leaves the count as it was";
    search->edtbuscamae->setText(QStringLiteral("ANA%SOUZA"));
    // The % in the responsible's name acts as a wildcard: ANA SOUZA matches and ANA MARIA does
    // not.
    EXPECT_EQ(codes(), QStringLiteral("1"));
    QTest::mouseClick(search->edtpesquisa, Qt::LeftButton); // a click starts again from the whole list
    EXPECT_TRUE(search->edtbuscamae->text().isEmpty());
    EXPECT_EQ(dm->cdsaluno->recordCount(), 4);
}

TEST_F(SearchTest, SortChoicesAndPickingARequest)
{
    search->radionome->setChecked(true);
    QTest::mouseClick(search->btfiltragem, Qt::LeftButton);
    EXPECT_EQ(dm->cdsaluno->indexFieldNames(), QStringLiteral("nome_aluno"));
    // Alphabetical order is ANA COSTA, JOAO D'AVILA, MARCOS LIMA, MARIA SILVA.
    EXPECT_EQ(codes(), QStringLiteral("4|3|2|1"));
    search->radiodata->setChecked(true);
    QTest::mouseClick(search->btfiltragem, Qt::LeftButton);
    // Dates run 30 November, then 1, 10 and 13 December.
    EXPECT_EQ(codes(), QStringLiteral("3|1|2|4"));

    search->close();
    EXPECT_TRUE(search->isVisible()) << "the close box is ignored";
    // In date order the third row is code 2, dated 10 December.
    const QModelIndex third = search->dbgrid->gridModel()->index(2, 0);
    search->dbgrid->selectionModel()->setCurrentIndex(third, QItemSelectionModel::ClearAndSelect);
    emit search->dbgrid->doubleClicked(third);
    EXPECT_FALSE(search->isVisible());
    EXPECT_EQ(dm->cdsaluno->asInteger(QStringLiteral("CODIGO")), 2) << "the picked request stays current";
    EXPECT_EQ(dm->cdsaluno->indexFieldNames(), QStringLiteral("DATA_ATENDIMENTO")) << "the sort stays";
}

} // namespace
