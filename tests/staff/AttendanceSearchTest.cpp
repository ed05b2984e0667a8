/*
 * Tests the attendance history search screen over five RH_FREQ rows whose MES holds a month name
 * and year as text. SetUp fixes the clock before it builds the screen, because the screen's date
 * pickers take their defaults from that clock when shown. The test then sorts by month, narrows by
 * a date range and by workplace through the screen's buttons, and reads the shared dm->cds_rh_freq
 * after each step.
 */
#include "staff/UnitRHFreqPesquisa.h"
#include "tests/fixtures/ScreenFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class AttendanceSearchTest : public ScreenFixture {
protected:
    void seed() override
    {
        // The months run from DEZEMBRO/2025 to AGOSTO/2026, and only BETO works at E.M. CORA
        // CORALINA, so each filter below leaves a set the others do not.
        const struct {
            const char* month;
            const char* workplace;
            const char* name;
        } rows[] = {
            {"MARCO/2026", "CMEI GIRASSOL", "ANA"},     {"ABRIL/2026", "E.M. CORA CORALINA", "BETO"},
            {"AGOSTO/2026", "CMEI GIRASSOL", "CAIO"},   {"DEZEMBRO/2025", "CMEI GIRASSOL", "DINA"},
            {"FEVEREIRO/2026", "CMEI GIRASSOL", "EVA"},
        };
        // Ids run 1 to 5 in the order of the array.
        int id = 0;
        for (const auto& row : rows)
            execute(QStringLiteral("INSERT INTO RH_FREQ (ID, MES, LOCA_TRABALHO, FUNCIONARIO) VALUES (%1, '%2', '%3', "
                                   "'%4')")
                        .arg(++id)
                        .arg(QString::fromLatin1(row.month), QString::fromLatin1(row.workplace),
                             QString::fromLatin1(row.name)));
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Set before the screen exists: 2027-03-15 gives the pickers 2027-03-01 and 2027-03-15
        // when the screen is shown.
        seams.clock->moment = QDateTime(QDate(2027, 3, 15), QTime(9, 0));
        screen = std::make_unique<TFormRHFreqPesquisa>();
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    }

    std::unique_ptr<TFormRHFreqPesquisa> screen;
};

TEST_F(AttendanceSearchTest, TheHistoryIsListedSortedAndNarrowedByMonthsAndWorkplace)
{
    EXPECT_EQ(screen->DateTimePicker1->date(), QDate(2027, 3, 1));
    EXPECT_EQ(screen->DateTimePicker2->date(), QDate(2027, 3, 15));
    EXPECT_EQ(listed(dm->cds_rh_freq, "FUNCIONARIO").size(), 5) << "loaded when shown";

    // Months sort as the texts they are.
    screen->radiomes->setChecked(true);
    QTest::mouseClick(screen->btfiltragem, Qt::LeftButton);
    // ABRIL comes before AGOSTO, which comes before DEZEMBRO/2025: the order is alphabetical, not
    // by date.
    EXPECT_EQ(listed(dm->cds_rh_freq, "MES"),
              (QStringList{"ABRIL/2026", "AGOSTO/2026", "DEZEMBRO/2025", "FEVEREIRO/2026", "MARCO/2026"}));

    // From the month of the first date to the month of the second, across the new year.
    screen->DateTimePicker1->setDate(QDate(2025, 12, 20));
    screen->DateTimePicker2->setDate(QDate(2026, 3, 2));
    QTest::mouseClick(screen->btnconsultar, Qt::LeftButton);
    // 20 Dec 2025 to 2 Mar 2026 takes DEZEMBRO/2025, FEVEREIRO/2026 and MARCO/2026, listed in date
    // order; ABRIL and AGOSTO fall outside.
    EXPECT_EQ(listed(dm->cds_rh_freq, "FUNCIONARIO"), (QStringList{"DINA", "EVA", "ANA"}));

    screen->db_escola->setCurrentText(QStringLiteral("E.M. CORA CORALINA"));
    QTest::mouseClick(screen->btnfiltrarescolas, Qt::LeftButton);
    // BETO's ABRIL/2026 lies outside the month range just used, so the workplace filter replaces
    // that range rather than narrowing it.
    EXPECT_EQ(listed(dm->cds_rh_freq, "FUNCIONARIO"), QStringList{"BETO"});

    QTest::mouseClick(screen->bntsair, Qt::LeftButton);
    EXPECT_FALSE(screen->isVisible());
    // Leaving takes the filter off the shared dataset as well as closing the screen.
    EXPECT_FALSE(dm->cds_rh_freq->filtered());
}

} // namespace
