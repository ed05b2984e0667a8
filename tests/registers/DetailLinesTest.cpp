/*
 * Declares a class-group register whose pupils are kept as detail lines, and tests the lines' own
 * buttons. The fixture seeds group 1 with one line for pupil 7, shows the register and moves to
 * the first group. states() renders the enabled state of the include, cancel, delete and save
 * buttons and the pupil box as E or -. The tests check that those states follow the lines, not the
 * register. They also check that an included line reaches the table only on save, and that delete
 * asks first.
 */
#include "registers/DetailLines.h"
#include "registers/RegisterForm.h"
#include "tests/fixtures/ScreenFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// A register of class groups with their pupils as lines, declared as the screens declare
// theirs.
class ClassGroups : public RegisterForm {
public:
    ClassGroups()
        : RegisterForm(nullptr, declared())
    {
        // pupil is made by its default member initializer, which runs before this body, so it
        // already exists when it joins the lines' entry controls; it is then enabled only while a
        // line is edited.
        details(0)->addEntryControl(pupil);
    }

    static Definition declared()
    {
        return {.objectName = u"groups"_s,
                .dataSet = DM->cdscabeca,
                .dataSourceName = u"dscabeca"_s,
                .idField = u"ID"_s,
                .idProcedure = u"SP_GEN_ENTURMACAO_ID"_s,
                .details = {{.name = u"Panel1"_s,
                             .gridName = u"dbgrid_enturma"_s,
                             .dataSet = DM->cdscorpo,
                             .dataSourceName = u"dscorpo"_s,
                             .columns = {{u"ID_ALUNO"_s, u"ID_ALUNO"_s, {u"0000"_s}}},
                             .insert = {u"bntnovo_1"_s, u"Incluir"_s},
                             .cancel = {u"bntcancelar_1"_s, u"Cancela"_s},
                             .remove = {u"bntexcluir_1"_s, u"Apagar"_s},
                             .save = {u"bntgravar_1"_s, u"Salvar"_s}}}};
    }

    DetailLines* lines() const { return details(0); }

    QLineEdit* pupil = new QLineEdit(this);
};

class DetailLinesTest : public ScreenFixture {
protected:
    void seed() override
    {
        for (const char* sql : {"INSERT INTO ENTURMACAO (ID, ID_TURMAS) VALUES (1, 1)",
                                "INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (1, 7)"})
            database.execute(QString::fromUtf8(sql));
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        screen = std::make_unique<ClassGroups>();
        screen->show();
        // Moves to group 1 so the lines show its one seeded pupil.
        dm->cdscabeca->first();
    }

    qint64 storedLines(int pupil)
    {
        // Counts the stored lines of group 1 for one pupil, read from the table rather than from
        // the data set.
        return database.scalar(
            QStringLiteral("SELECT COUNT(*) FROM ENTURMACAO_DETALHES WHERE ID = 1 AND ID_ALUNO = %1").arg(pupil));
    }

    // Which of include, cancel, delete and save work, and whether the pupil box does.
    QString states() const
    {
        DetailLines* lines = screen->lines();
        QString shown;
        for (QWidget* control : std::initializer_list<QWidget*>{lines->insertButton, lines->cancelButton,
                                                                lines->deleteButton, lines->saveButton, screen->pupil})
            shown += control->isEnabled() ? u'E' : u'-';
        return shown;
    }

    std::unique_ptr<ClassGroups> screen;
};

TEST_F(DetailLinesTest, LineButtonsKeepTheirOwnStates)
{
    EXPECT_EQ(states(), u"E-E--"_s) << "browse: include and delete";
    QTest::mouseClick(screen->lines()->insertButton, Qt::LeftButton);
    EXPECT_EQ(states(), u"-E-EE"_s) << "edit: cancel, save and the pupil box";
    // Putting the register itself into editing does not change the line buttons.
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    EXPECT_EQ(states(), u"-E-EE"_s) << "the register's own states leave the lines' alone";
    QTest::mouseClick(screen->lines()->cancelButton, Qt::LeftButton);
    EXPECT_EQ(states(), u"E-E--"_s);
    QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
}

TEST_F(DetailLinesTest, AnIncludedLineIsStoredWithItsRow)
{
    QTest::mouseClick(screen->lines()->insertButton, Qt::LeftButton);
    // Including adds a second row to the data set while the table still holds one.
    EXPECT_EQ(dm->cdscorpo->recordCount(), 2);
    EXPECT_EQ(storedLines(9), 0) << "posted, not yet stored";
    dm->cdscorpo->edit();
    dm->cdscorpo->setValue(u"ID_ALUNO"_s, qint64{9});
    QTest::mouseClick(screen->lines()->saveButton, Qt::LeftButton);
    EXPECT_EQ(storedLines(9), 1);
    // Nothing is left pending in the lines' data set after the save.
    EXPECT_EQ(dm->cdscorpo->changeCount(), 0);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{u"Registro salvo com sucesso!"_s});
    EXPECT_EQ(states(), u"E-E--"_s);
}

TEST_F(DetailLinesTest, ALineIsDeletedOnlyWhenTheClerkSaysYes)
{
    // The first delete is answered No and the second Yes.
    seams.dialogs->answers = {false, true};
    QTest::mouseClick(screen->lines()->deleteButton, Qt::LeftButton);
    EXPECT_EQ(storedLines(7), 1) << "No keeps the line";
    EXPECT_EQ(dm->cdscorpo->recordCount(), 1);
    QTest::mouseClick(screen->lines()->deleteButton, Qt::LeftButton);
    EXPECT_EQ(storedLines(7), 0);
    EXPECT_EQ(dm->cdscorpo->recordCount(), 0);
}

} // namespace
