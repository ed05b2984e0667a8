/*
 * Tests the group-placement form, a header dataset of groups (cdscabeca) with a detail dataset of
 * pupil lines (cdscorpo). The seed has two groups, the first with two pupils and the second with
 * one, and one registration without a birth date; it also restarts the group sequence. SetUp fixes
 * the clock, shows the form and moves to group 1. The tests cover new groups, line saves that also
 * write a pending header, duplicate and missing pupils, and deleting a group with its lines. They
 * also cover filtering, sorting, and what stays pending when a registration vanishes or the
 * database refuses a write.
 */
#include "records/UnitCadastroEnturmacao.h"
#include "tests/fixtures/ScreenFixture.h"

#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

class EnrolmentTest : public ScreenFixture {
protected:
    void seed() override
    {
        for (const char* sql : {
                 "INSERT INTO TURMAS (ID, TURMA) VALUES (1, 'TURMA A')",
                 "INSERT INTO TURMAS (ID, TURMA) VALUES (2, 'TURMA B')",
                 "INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (1, 'CMEI GIRASSOL')",
                 "INSERT INTO SERIE (SERIE_ID, SERIE) VALUES (1, 'MATERNAL I')",
                 "INSERT INTO TURNO (TUNO_ID, TURNO) VALUES (1, 'MATUTINO')",
                 "INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO, DATA_NASC) VALUES (11, 'ANA LIMA', '2021-12-13')",
                 "INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO, DATA_NASC) VALUES (12, 'BRUNO COSTA', NULL)",
                 "INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO, DATA_NASC) VALUES (13, 'CARLA DIAS', "
                 "'2020-01-10')",
                 "INSERT INTO ENTURMACAO (ID, ID_TURMAS, ID_ESCOLA, ID_SERIE, ID_TURNO) VALUES (1, 1, 1, 1, 1)",
                 "INSERT INTO ENTURMACAO (ID, ID_TURMAS) VALUES (2, 2)",
                 "INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (1, 11)",
                 "INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (1, 12)",
                 "INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (2, 13)",
                 "ALTER SEQUENCE GEN_ENTURMACAO_ID RESTART WITH 10",
             })
            execute(sql);
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        seams.clock->moment = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
        screen = std::make_unique<TFormCadastroEnturmacao>();
        screen->show();
        EXPECT_EQ(screen->DBText1->text(), u"2"_s) << "counted as it shows";
        // The lines follow the header, so every test starts on group 1 with its two lines.
        dm->cdscabeca->locate(u"ID"_s, qint64{1});
    }

    static void pick(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        // The missing text is reported when the item is absent, but an ASSERT in a void helper
        // only returns from the helper, so the caller goes on.
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        // setCurrentIndex does not raise the activation signal the form acts on, so it is raised
        // by hand.
        box->activated(index);
    }

    void addPupil(const QString& name)
    {
        // Appends a line and chooses its pupil without saving it.
        QTest::mouseClick(screen->bntnovo_1, Qt::LeftButton);
        pick(screen->dbnomealuno, name);
    }

    QStringList lineNames() const { return listed(dm->cdscorpo, "NOME_ALUNO"); }

    QString storedPupils(qint64 group) const
    {
        // Reads a group's stored pupil ids from the database, sorted and comma-joined, e.g.
        // "11,12" for group 1 as seeded.
        return database.text(u"SELECT LIST(ID_ALUNO, ',') FROM (SELECT ID_ALUNO FROM ENTURMACAO_DETALHES "
                             "WHERE ID = %1 ORDER BY ID_ALUNO)"_s.arg(group));
    }

    std::unique_ptr<TFormCadastroEnturmacao> screen;
};

TEST_F(EnrolmentTest, ANewGroupIsStoredWithItsPupils)
{
    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    // The sequence restart makes the new group's ID predictable.
    EXPECT_EQ(dm->cdscabeca->asInteger(u"ID"_s), 11);
    pick(screen->dbturmas, u"TURMA B"_s);
    pick(screen->dbescola, u"CMEI GIRASSOL"_s);
    // Each line is saved on its own, and the first line save also writes the new header.
    for (const QString& name : {u"ANA LIMA"_s, u"BRUNO COSTA"_s, u"CARLA DIAS"_s}) {
        addPupil(name);
        QTest::mouseClick(screen->bntgravar_1, Qt::LeftButton);
    }
    EXPECT_EQ(seams.dialogs->texts().last(), u"Registro salvo com sucesso!"_s);
    // Stored with its lines, the group is no longer being typed: nothing offers to save
    // or to cancel it, and its choices take no typing.
    EXPECT_FALSE(dm->cdscabeca->isEditing());
    EXPECT_FALSE(screen->bntgravar->isEnabled());
    EXPECT_FALSE(screen->bntcancelar->isEnabled());
    EXPECT_TRUE(screen->bntnovo->isEnabled());
    EXPECT_FALSE(screen->dbturmas->isEnabled());
    EXPECT_EQ(scalar("SELECT ID_TURMAS FROM ENTURMACAO WHERE ID = 11"), 2);
    EXPECT_EQ(scalar("SELECT ID_ESCOLA FROM ENTURMACAO WHERE ID = 11"), 1);
    EXPECT_EQ(storedPupils(11), u"11,12,13"_s);
    EXPECT_EQ(screen->DBText1->text(), u"3"_s);
    EXPECT_EQ(dm->cdscabeca->changeCount(), 0);
}

TEST_F(EnrolmentTest, TotalAndAgeFollowTheSelection)
{
    EXPECT_EQ(screen->DBText1->text(), u"2"_s);
    EXPECT_EQ(lineNames(), (QStringList{u"ANA LIMA"_s, u"BRUNO COSTA"_s}));
    dm->cdscorpo->first();
    // The age label follows the current line, counted in whole years from the birth date to the
    // seam clock.
    EXPECT_EQ(screen->lb_idade->text(), u"5 Anos "_s);
    dm->cdscorpo->next();
    EXPECT_EQ(screen->lb_idade->text(), QString()) << "no birth date: no age, no error box";
    // Moving the header reloads the lines and the count.
    dm->cdscabeca->locate(u"ID"_s, qint64{2});
    EXPECT_EQ(screen->DBText1->text(), u"1"_s);
    EXPECT_EQ(lineNames(), QStringList{u"CARLA DIAS"_s});
    EXPECT_TRUE(seams.dialogs->texts().isEmpty());
}

TEST_F(EnrolmentTest, ALineWithoutAPupilIsNeverStored)
{
    QTest::mouseClick(screen->bntnovo_1, Qt::LeftButton);
    // A new line is counted at once, before it is saved.
    EXPECT_EQ(screen->DBText1->text(), u"3"_s);
    EXPECT_TRUE(screen->dbnomealuno->isEnabled());
    // Saving a line with no pupil is refused with a dialog; nothing is written and the line stays
    // in edit.
    QTest::mouseClick(screen->bntgravar_1, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{u"Escolha o aluno da linha antes de salvar."_s});
    EXPECT_EQ(storedPupils(1), u"11,12"_s);
    EXPECT_TRUE(screen->bntcancelar_1->isEnabled()) << "still pending, still being typed";

    // "Cancela" takes back the line "Incluir" added, chosen pupil or not.
    pick(screen->dbnomealuno, u"CARLA DIAS"_s);
    // Cancelling drops the added line even after a pupil was chosen, and leaves no pending change
    // in the header.
    QTest::mouseClick(screen->bntcancelar_1, Qt::LeftButton);
    EXPECT_EQ(lineNames(), (QStringList{u"ANA LIMA"_s, u"BRUNO COSTA"_s}));
    EXPECT_EQ(screen->DBText1->text(), u"2"_s);
    EXPECT_EQ(dm->cdscabeca->changeCount(), 0);
    EXPECT_FALSE(screen->dbnomealuno->isEnabled());
}

TEST_F(EnrolmentTest, APupilOnceInAGroupAndToldOfTheirOtherGroups)
{
    // Choosing a pupil already in the group is refused and clears the line's pupil id.
    addPupil(u"ANA LIMA"_s);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{u"Aluno já está nesta turma."_s});
    EXPECT_TRUE(db::isNull(dm->cdscorpo->value(u"ID_ALUNO"_s)));
    // A pupil placed in another group is accepted with a notice naming that group, and saving
    // leaves the pupil in both groups.
    pick(screen->dbnomealuno, u"CARLA DIAS"_s);
    EXPECT_EQ(screen->lblaviso->text(), u"Este aluno também está em: TURMA B"_s);
    QTest::mouseClick(screen->bntgravar_1, Qt::LeftButton);
    EXPECT_EQ(storedPupils(1), u"11,12,13"_s);
    EXPECT_EQ(storedPupils(2), u"13"_s);
}

TEST_F(EnrolmentTest, DeletingAGroupTakesItsLines)
{
    // Answers are used in order: the first delete is refused and both groups remain, the second is
    // accepted.
    seams.dialogs->answers = {false, true};
    QTest::mouseClick(screen->bntexcluir, Qt::LeftButton);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ENTURMACAO"), 2);
    dm->cdscabeca->locate(u"ID"_s, qint64{1});
    QTest::mouseClick(screen->bntexcluir, Qt::LeftButton);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ENTURMACAO WHERE ID = 1"), 0);
    // The deleted group's lines go with it, while the other group's lines stay.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ENTURMACAO_DETALHES WHERE ID = 1"), 0) << "no orphan lines";
    EXPECT_EQ(storedPupils(2), u"13"_s);
}

TEST_F(EnrolmentTest, SearchAndSortTheLines)
{
    execute("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO) VALUES (14, 'ABEL REIS')");
    // The registration is added outside the form, so the pupil dataset is refreshed before the
    // combo can offer it.
    dm->cds_cad_escolar_anual->refresh();
    addPupil(u"ABEL REIS"_s);
    QTest::mouseClick(screen->bntgravar_1, Qt::LeftButton);
    // Sorting by name takes effect when btfiltragem is clicked.
    screen->radionome->setChecked(true);
    QTest::mouseClick(screen->btfiltragem, Qt::LeftButton);
    EXPECT_EQ(lineNames(), (QStringList{u"ABEL REIS"_s, u"ANA LIMA"_s, u"BRUNO COSTA"_s}));
    // Typing keeps the lines whose name starts with the text, ignoring case; a name that only
    // contains it is dropped.
    QTest::keyClicks(screen->Editbusca, u"a"_s);
    EXPECT_EQ(lineNames(), (QStringList{u"ABEL REIS"_s, u"ANA LIMA"_s}));
    // bntfiltrar clears the search box and shows every line again.
    QTest::mouseClick(screen->bntfiltrar, Qt::LeftButton);
    EXPECT_TRUE(screen->Editbusca->text().isEmpty());
    EXPECT_EQ(lineNames().size(), 3);
}

TEST_F(EnrolmentTest, ARegistrationDeletedElsewhereIsReportedAndNothingElseIsLost)
{
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    pick(screen->dbturmas, u"TURMA B"_s);
    // The header change is saved on its own before the line is added.
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    addPupil(u"CARLA DIAS"_s);
    // Another workstation deletes the registration being placed.
    execute("DELETE FROM CAD_ESCOLAR_ANUAL WHERE CODIGO = 13");
    seams.dialogs->shown.clear();
    // The save fails with a message naming the registration's code. The line is not stored, while
    // the header change saved earlier stays.
    QTest::mouseClick(screen->bntgravar_1, Qt::LeftButton);
    ASSERT_FALSE(seams.dialogs->texts().isEmpty());
    EXPECT_TRUE(seams.dialogs->texts().first().startsWith(u"O cadastro escolar nº 13 foi apagado"_s));
    EXPECT_EQ(storedPupils(1), u"11,12"_s);
    EXPECT_EQ(scalar("SELECT ID_TURMAS FROM ENTURMACAO WHERE ID = 1"), 2) << "the group's change was stored";
    // The line is still there for the clerk to change or drop.
    pick(screen->dbnomealuno, u"BRUNO COSTA"_s);
    EXPECT_EQ(seams.dialogs->texts().last(), u"Aluno já está nesta turma."_s);
    QTest::mouseClick(screen->bntcancelar_1, Qt::LeftButton);
    // Cancelling the line leaves the header with no pending changes.
    EXPECT_EQ(dm->cdscabeca->changeCount(), 0);
}

TEST_F(EnrolmentTest, ARefusedWriteBackKeepsTheGroupAndItsLinesPending)
{
    // The constraint makes the database refuse a line for pupil 13 only.
    execute("ALTER TABLE ENTURMACAO_DETALHES ADD CONSTRAINT SO_CADASTRADOS CHECK (ID_ALUNO <> 13)");
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    pick(screen->dbturmas, u"TURMA B"_s);
    addPupil(u"CARLA DIAS"_s);
    // The header change was never saved on its own, so the line save writes header and line
    // together, and the refusal stores neither.
    QTest::mouseClick(screen->bntgravar_1, Qt::LeftButton);
    EXPECT_FALSE(seams.dialogs->texts().contains(u"Registro salvo com sucesso!"_s));
    // All or nothing: neither the group's change nor the line reached the database.
    EXPECT_EQ(scalar("SELECT ID_TURMAS FROM ENTURMACAO WHERE ID = 1"), 1);
    EXPECT_EQ(storedPupils(1), u"11,12"_s);
    EXPECT_GT(dm->cdscabeca->changeCount(), 0) << "kept for the clerk to settle";
    // Both stay pending in the datasets, with the unsaved line listed first.
    EXPECT_EQ(lineNames(), (QStringList{u"CARLA DIAS"_s, u"ANA LIMA"_s, u"BRUNO COSTA"_s}));
}

} // namespace
