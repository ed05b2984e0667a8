#include "Scripted.h"
#include "TestDatabase.h"
#include "U_Modulo.h"
#include "UnitCadastroSerie.h"

#include "DBEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The grade register's name box stops at its field's 100 characters. A character
// outside the basic plane typed at the limit does not fit whole, and the box keeps
// half of it: saving must say so and write nothing, never store the half as "?".
TEST(FieldLimit, AHalfCharacterLeftInTheNameBoxIsRefusedOnSave)
{
    TestDatabase database;
    ScriptedSeams seams;
    TDM dm(database.params());
    TFormCadastroSerie screen;
    screen.show();
    QApplication::setActiveWindow(&screen);
    QTest::mouseClick(screen.bntnovo, Qt::LeftButton);
    screen.dbnome->setFocus();
    QTest::keyClicks(screen.dbnome, QString(99, u'A'));
    QTest::sendKeyEvent(QTest::KeyAction::Click, screen.dbnome, Qt::Key_unknown, QString::fromUtf8("\xF0\x9F\x98\x80"),
                        Qt::NoModifier);
    const QString typed = screen.dbnome->text();
    ASSERT_EQ(typed.size(), 100);
    ASSERT_TRUE(typed.back().isHighSurrogate()) << "the box kept the whole character";

    QTest::mouseClick(screen.bntgravar, Qt::LeftButton);
    const QStringList texts = seams.dialogs->texts();
    EXPECT_FALSE(texts.contains(QStringLiteral("Registro salvo com sucesso!")));
    ASSERT_FALSE(texts.isEmpty());
    for (const QString& text : texts)
        EXPECT_TRUE(text.contains(QStringLiteral("O campo SERIE tem um caractere incompleto"))) << text.toStdString();
    EXPECT_EQ(dm.cds_serie->state(), db::ClientDataSet::State::Insert);
    EXPECT_EQ(screen.dbnome->text(), typed) << "the clerk's text stays in the box to be corrected";
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM SERIE")), 0);
}

} // namespace
