#include "records/UnitCadastroSerie.h"
#include "tests/fixtures/ScreenFixture.h"

#include "widgets/DBEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FieldLimit : public ScreenFixture {};

// The grade register's name takes 100 characters. The box cuts nothing: a character
// outside the basic plane counts once and is stored whole, and a longer text is refused
// with the field's limit, nothing written and the clerk's text left in the box.
TEST_F(FieldLimit, ANameIsStoredWholeOrRefusedWithItsLimit)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        QString typed;
        const char* refusal; // empty: saved
    } cases[] = {
        {QString(99, u'A') + emoji, ""},
        {QString(101, u'B'), "O campo Serie aceita no máximo 100 caracteres; o texto tem 101."},
    };
    TFormCadastroSerie screen;
    screen.show();
    QApplication::setActiveWindow(&screen);
    for (const auto& c : cases) {
        seams.dialogs->shown.clear();
        QTest::mouseClick(screen.bntnovo, Qt::LeftButton);
        screen.dbnome->setFocus();
        screen.dbnome->insert(c.typed); // as a paste
        EXPECT_EQ(screen.dbnome->text(), c.typed) << "the box keeps all that was typed";
        QTest::mouseClick(screen.bntgravar, Qt::LeftButton);
        const QString where = QStringLiteral(" FROM SERIE WHERE SERIE STARTING WITH '%1'").arg(c.typed.left(3));
        if (*c.refusal == 0) {
            EXPECT_EQ(seams.dialogs->texts(), QStringList{"Registro salvo com sucesso!"});
            EXPECT_EQ(database.text(QStringLiteral("SELECT SERIE") + where), c.typed);
            continue;
        }
        const QStringList texts = seams.dialogs->texts();
        ASSERT_FALSE(texts.isEmpty());
        for (const QString& text : texts)
            EXPECT_EQ(text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(dm->cds_serie->state(), db::ClientDataSet::State::Insert);
        EXPECT_EQ(screen.dbnome->text(), c.typed);
        EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*)") + where), 0);
    }
}

} // namespace
