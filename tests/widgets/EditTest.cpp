/*
 * Covers the mask translation and the DBEdit and DBMemo controls bound to the request dataset.
 * EditMask::fromDeclared turns a declared mask into the Qt input-mask form and gives the length of
 * the text the box shows. The fixture tests check that an edit follows the current row and stays
 * read-only while browsing. They also check that typed text reaches the field only on leaving or
 * on post, that bad numbers and dates are refused with an error dialog, and that masked text is
 * stored with its literals.
 */
#include "tests/widgets/WidgetFixture.h"

#include "widgets/DBEdit.h"
#include "widgets/DBMemo.h"
#include "widgets/EditMask.h"

namespace {

TEST(EditMask, TranslatesTheDeclaredNotation)
{
    const struct {
        const char* declared;
        const char* qt;
        int length;
    } cases[] = {
        {"!\\(99\\)00000-0000;1;_", "(00)99999-9999;_", 14},
        {"!99/99/0000;1;_", "00/00/9999;_", 10},
        {"000\\.000\\.000\\-00;1;_", "999.999.999-99;_", 14},
        {"00000\\-999;1;_", "99999-000;_", 9},
        {"!90:00;1;_", "09:99;_", 5},
    };
    // As the cases show, the leading "!" and the escapes drop out, 0 and 9 trade places and ";1;_"
    // becomes ";_"; length counts the shown characters, so "(00)99999-9999" gives 14.
    for (const auto& c : cases) {
        const ui::EditMask mask = ui::EditMask::fromDeclared(QString::fromUtf8(c.declared));
        EXPECT_EQ(mask.qtMask, QString::fromUtf8(c.qt)) << c.declared;
        EXPECT_EQ(mask.length, c.length) << c.declared;
    }
}

class EditTest : public WidgetFixture {};

TEST_F(EditTest, ShowsTheCurrentRowAndFollowsMoves)
{
    ui::DBEdit name(QStringLiteral("dbnome"));
    add(&name);
    name.bind(source.get(), QStringLiteral("NOME_ALUNO"));
    EXPECT_EQ(name.text(), QStringLiteral("MARIA"));
    // 32767 is QLineEdit's default maxLength, meaning the box sets no limit of its own.
    EXPECT_EQ(name.maxLength(), 32767) << "the box cuts nothing: the dataset refuses a text too long";
    requests->next();
    EXPECT_EQ(name.text(), QStringLiteral("JOAO"));
    EXPECT_TRUE(name.isReadOnly()) << "no typing unless the register is editing";
}

TEST_F(EditTest, TypedTextReachesTheFieldWhenTheControlIsLeft)
{
    ui::DBEdit name(QStringLiteral("dbnome"));
    add(&name);
    name.bind(source.get(), QStringLiteral("NOME_ALUNO"));
    name.setUpperCase(true);
    name.setAutoEdit(true);
    showWindow();
    name.setFocus();
    name.selectAll();
    QTest::keyClicks(&name, QStringLiteral("maria jose"));
    // With auto-edit on, the first key starts the edit, yet the field keeps MARIA until focus
    // leaves.
    EXPECT_EQ(requests->state(), db::ClientDataSet::State::Edit);
    EXPECT_EQ(name.text(), QStringLiteral("MARIA JOSE"));
    EXPECT_EQ(requests->asString(QStringLiteral("NOME_ALUNO")), QStringLiteral("MARIA")) << "not before leaving";
    other->setFocus();
    EXPECT_EQ(requests->asString(QStringLiteral("NOME_ALUNO")), QStringLiteral("MARIA JOSE"));
}

TEST_F(EditTest, TypedTextIsHandedOverWhenTheRowIsPosted)
{
    ui::DBEdit name(QStringLiteral("dbnome"));
    add(&name);
    name.bind(source.get(), QStringLiteral("NOME_ALUNO"));
    showWindow();
    requests->edit();
    name.setFocus();
    name.selectAll();
    QTest::keyClicks(&name, QStringLiteral("NOVO"));
    // Posting while focus is still in the box takes the pending text, and the one change is
    // counted.
    requests->post();
    EXPECT_EQ(requests->asString(QStringLiteral("NOME_ALUNO")), QStringLiteral("NOVO"));
    EXPECT_EQ(requests->changeCount(), 1);
}

TEST_F(EditTest, NumbersAndDatesThatAreNotAreRefusedOnLeaving)
{
    ui::DBEdit school(QStringLiteral("dbescola"));
    ui::DBEdit birth(QStringLiteral("dbnasc"));
    add(&school);
    add(&birth);
    school.bind(source.get(), QStringLiteral("ID_ESCOLA"));
    birth.bind(source.get(), QStringLiteral("DATA_NASC"));
    birth.setEditMask(QStringLiteral("!99/99/0000;1;_"));
    EXPECT_EQ(birth.text(), QStringLiteral("05/03/2019"));
    showWindow();
    requests->edit();
    school.setFocus();
    school.selectAll();
    // "2x" converts to no integer: on leaving, an error naming the field is shown, ID_ESCOLA keeps
    // 2 and focus returns to the box.
    QTest::keyClicks(&school, QStringLiteral("2x"));
    other->setFocus();
    ASSERT_EQ(seams.dialogs->shown.size(), 1);
    EXPECT_EQ(seams.dialogs->shown[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(seams.dialogs->shown[0].text.contains(QStringLiteral("ID_ESCOLA")));
    EXPECT_EQ(requests->asInteger(QStringLiteral("ID_ESCOLA")), 2) << "nothing written";
    EXPECT_TRUE(school.hasFocus()) << "the clerk corrects it there";

    school.selectAll();
    QTest::keyClicks(&school, QStringLiteral("7"));
    // Moving focus to another bound control also writes, so 7 is stored.
    birth.setFocus();
    EXPECT_EQ(requests->asInteger(QStringLiteral("ID_ESCOLA")), 7);
    birth.selectAll();
    // 31/02/2020 is no date, so a second error is shown and the stored birth date is untouched;
    // 29/02/2020 exists because 2020 is a leap year.
    QTest::keyClicks(&birth, QStringLiteral("31022020"));
    other->setFocus();
    EXPECT_EQ(seams.dialogs->shown.size(), 2);
    EXPECT_EQ(requests->asDate(QStringLiteral("DATA_NASC")), QDate(2019, 3, 5));
    birth.selectAll();
    QTest::keyClicks(&birth, QStringLiteral("29022020"));
    other->setFocus();
    EXPECT_EQ(requests->asDate(QStringLiteral("DATA_NASC")), QDate(2020, 2, 29));
}

TEST_F(EditTest, AMaskedBoxKeepsItsLiteralsAndShowsBlanksForUntypedPositions)
{
    ui::DBEdit phone(QStringLiteral("dbcontato"));
    add(&phone);
    phone.bind(source.get(), QStringLiteral("CONTATO_1"));
    phone.setEditMask(QStringLiteral("!\\(99\\)00000-0000;1;_"));
    EXPECT_EQ(phone.maskedText(), QStringLiteral("(11)91234-5678"));
    showWindow();
    requests->edit();
    phone.setFocus();
    phone.clear();
    phone.setCursorPosition(0);
    // After clearing, "119" fills the first three digit places; the literals stay, and untyped
    // places show as blanks.
    QTest::keyClicks(&phone, QStringLiteral("119"));
    EXPECT_EQ(phone.maskedText(), QStringLiteral("(11)9    -    "));
    QTest::keyClicks(&phone, QStringLiteral("87654321"));
    other->setFocus();
    EXPECT_EQ(requests->asString(QStringLiteral("CONTATO_1")), QStringLiteral("(11)98765-4321"));
    phone.setFocus();
    phone.selectAll();
    // Deleting everything leaves only literals, and the field is set to null rather than to that
    // literal text.
    QTest::keyClick(&phone, Qt::Key_Delete);
    other->setFocus();
    EXPECT_TRUE(db::isNull(requests->value(QStringLiteral("CONTATO_1")))) << "an empty mask stores nothing";
}

TEST_F(EditTest, MemoWritesOnLeaving)
{
    ui::DBMemo memo(QStringLiteral("dbobs"));
    add(&memo);
    memo.bind(source.get(), QStringLiteral("OBS"));
    memo.setUpperCase(true);
    showWindow();
    requests->edit();
    memo.setFocus();
    QTest::keyClicks(&memo, QStringLiteral("mae trabalha"));
    // Upper case is applied while typing, before anything is written.
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("MAE TRABALHA"));
    other->setFocus();
    EXPECT_EQ(requests->asString(QStringLiteral("OBS")), QStringLiteral("MAE TRABALHA"));
}

} // namespace
