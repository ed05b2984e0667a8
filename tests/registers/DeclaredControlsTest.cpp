/*
 * Declares a small register the way the screens do, with a name box, an S/N check box and a
 * two-choice radio group, and checks the controls it builds. The fixture opens the data module on
 * a test database and shows the register, and stored() reads a column of ALUNOS_GERAL back. The
 * test checks that the controls are off while browsing and on while inserting. It also checks that
 * the check box and the radio group write S, N and the value paired with the chosen item.
 */
#include "data/U_Modulo.h"
#include "registers/RegisterForm.h"
#include "tests/fixtures/Scripted.h"
#include "tests/fixtures/TestDatabase.h"
#include "widgets/DBCheckBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBRadioGroup.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using Kind = RegisterControl::Kind;

// A register of pupils with a typed name, an S/N flag and a one-of choice, declared as
// the screens declare theirs.
class Pupils : public RegisterForm {
public:
    // items and values pair by position, so FEMININO, item 1, stores F.
    Pupils()
        : RegisterForm(nullptr, {.objectName = u"pupils"_s,
                                 .dataSet = DM->cds_aluno_geral,
                                 .dataSourceName = u"ds_aluno_geral"_s,
                                 .idField = u"ID"_s,
                                 .idProcedure = u"SP_GEN_ALUNOS_GERAL_ID"_s,
                                 .controls = {{.name = u"dbnome"_s, .label = u"NOME"_s, .field = u"NOME"_s},
                                              {.name = u"dbsaude"_s,
                                               .label = u"PROBLEMA DE SAUDE"_s,
                                               .field = u"PROBLEMA_SAUDE"_s,
                                               .kind = Kind::CheckBox},
                                              {.name = u"dbsexo"_s,
                                               .label = u"SEXO"_s,
                                               .field = u"SEXO"_s,
                                               .kind = Kind::Radio,
                                               .items = {u"MASCULINO"_s, u"FEMININO"_s},
                                               .values = {u"M"_s, u"F"_s}}}})
    {
    }
};

class DeclaredControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm = std::make_unique<TDM>(database.params());
        screen = std::make_unique<Pupils>();
        screen->show();
    }

    QString stored(const char* column)
    {
        // The query has no row condition; the test saves a single row and reads it back.
        return database.text(QStringLiteral("SELECT %1 FROM ALUNOS_GERAL").arg(QString::fromLatin1(column)));
    }

    TestDatabase database;
    ScriptedSeams seams;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<Pupils> screen;
};

TEST_F(DeclaredControlsTest, FlagsAndChoicesAreEntryControlsThatStoreTheirValues)
{
    auto* name = screen->control<ui::DBEdit>(u"dbnome"_s);
    auto* health = screen->control<ui::DBCheckBox>(u"dbsaude"_s);
    auto* sex = screen->control<ui::DBRadioGroup>(u"dbsexo"_s);
    // Each control is looked up by its declared name and must exist.
    ASSERT_TRUE(name && health && sex);
    for (QWidget* control : std::initializer_list<QWidget*>{name, health, sex})
        EXPECT_FALSE(control->isEnabled()) << "browse: " << control->objectName().toStdString();

    QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
    for (QWidget* control : std::initializer_list<QWidget*>{name, health, sex})
        EXPECT_TRUE(control->isEnabled()) << "insert: " << control->objectName().toStdString();
    QTest::keyClicks(name, u"ANA"_s);
    health->click();
    // Item 1 is FEMININO, whose paired value F is stored.
    sex->item(1)->click();
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(stored("PROBLEMA_SAUDE"), u"S"_s);
    EXPECT_EQ(stored("SEXO"), u"F"_s);

    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    // A second click clears the flag, which is stored as N.
    health->click();
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    EXPECT_EQ(stored("PROBLEMA_SAUDE"), u"N"_s);
}

} // namespace
