/*
 * Tests the form that builds a send link from a country code, a phone number, a sender name and an
 * optional message. It checks the static link builder on its own first, then drives the form. Each
 * fixture test seeds two request rows, one with a punctuated contact number and one without, opens
 * the current-request dataset and shows a fresh form. Opening a link and showing a message box
 * both go through the fixture's seams, so the tests read what those seams recorded.
 */
#include "placement/U_whats.h"
#include "tests/fixtures/ScreenFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Reads a query item fully decoded, so escaped spaces, line breaks and any '&' or '#' in the
// message compare equal to the plain text given to the builder.
QString queryValue(const QUrl& url, const char* key)
{
    return QUrlQuery(url).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

TEST(WhatsLink, CarriesTheNumberAndTheMessageWhole)
{
    // With no sender or message, the builder puts the country code in front of the number ("55"
    // and "11912345678" give "5511912345678") and adds no text item at all.
    const QUrl bare = TFormWhats::link(QStringLiteral("55"), QStringLiteral("11912345678"));
    EXPECT_EQ(bare.scheme(), QStringLiteral("https"));
    EXPECT_EQ(bare.path(), QStringLiteral("/send/"));
    EXPECT_EQ(queryValue(bare, "phone"), QStringLiteral("5511912345678"));
    EXPECT_FALSE(QUrlQuery(bare).hasQueryItem(QStringLiteral("text")));

    const QString message = QStringLiteral("Vaga encontrada & matrícula #12?\r\nTraga os documentos\r\n");
    const QUrl full = TFormWhats::link(QStringLiteral("55"), QStringLiteral("11912345678"), QStringLiteral("SME"),
                                       message);
    EXPECT_EQ(queryValue(full, "phone"), QStringLiteral("5511912345678"));
    // The text item starts with the greeting and the sender name. The '&', '#' and CRLF in the
    // message come back whole only if the builder encodes them as query data.
    EXPECT_EQ(queryValue(full, "text"), QStringLiteral("Olá, aqui é: SME, ") + message);
    EXPECT_TRUE(full.fragment().isEmpty()) << "a # in the message must not become a fragment";
    // A fully encoded link holding no raw space shows that every space was percent-encoded.
    EXPECT_FALSE(full.toString(QUrl::FullyEncoded).contains(u' '));
}

class WhatsTest : public ScreenFixture {
protected:
    void seed() override
    {
        // Row 1 holds a number with punctuation, which the form must reduce to digits. Row 2 has
        // no CONTATO_1, for the empty-number case.
        database.execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, CONTATO_1) VALUES (1, '(11)91234-5678')"));
        database.execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO) VALUES (2)"));
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The form reads the current request when its button is clicked, so the dataset is opened
        // before the form is built.
        dm->cdsaluno->open();
        screen = std::make_unique<TFormWhats>();
        screen->show();
    }

    std::unique_ptr<TFormWhats> screen;
};

TEST_F(WhatsTest, TheNumberComesFromTheCurrentRequestAsDigits)
{
    // The country code and the sender name are already filled in when the form opens, before any
    // click.
    EXPECT_EQ(screen->edt_ddi->text(), QStringLiteral("55"));
    EXPECT_EQ(screen->edtnome->text(), QStringLiteral("SME- SECRETARIA DE EDUCACAO"));
    QTest::mouseClick(screen->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(screen->edtnumero->text(), QStringLiteral("11912345678"));
    // Moving to the row without a contact and clicking again shows that the box is overwritten
    // rather than left holding the previous number.
    dm->cdsaluno->last();
    QTest::mouseClick(screen->SpeedButton1, Qt::LeftButton);
    EXPECT_TRUE(screen->edtnumero->text().isEmpty()) << "an empty CONTATO_1 empties the box";
}

TEST_F(WhatsTest, SendingWithAMessageNeedsEveryBox)
{
    QTest::mouseClick(screen->SpeedButton1, Qt::LeftButton);
    // The number and the name are filled but the message is empty. The send is refused with one
    // dialog, no link is opened and the form stays shown.
    QTest::mouseClick(screen->Button1, Qt::LeftButton);
    EXPECT_EQ(seams.dialogs->texts(), QStringList{"Por favor preencha todos os campos"});
    EXPECT_TRUE(seams.desktop->opened.isEmpty());
    EXPECT_TRUE(screen->isVisible());
    screen->Memo1->setPlainText(QStringLiteral("Linha um\nLinha dois"));
    QTest::mouseClick(screen->Button1, Qt::LeftButton);
    ASSERT_EQ(seams.desktop->opened.size(), 1);
    const QUrl opened(seams.desktop->opened[0]);
    // The memo's plain "\n" breaks come out as "\r\n", and a trailing "\r\n" follows the last
    // line. A successful send hides the form.
    EXPECT_EQ(queryValue(opened, "text"),
              QStringLiteral("Olá, aqui é: SME- SECRETARIA DE EDUCACAO, Linha um\r\nLinha dois\r\n"));
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(WhatsTest, ClearingThenSendingDirectOpensAnEmptyNumber)
{
    // Button2 empties the boxes. Button4 then sends without the message check, so a link is still
    // opened, with an empty phone item.
    QTest::mouseClick(screen->Button2, Qt::LeftButton);
    EXPECT_TRUE(screen->edt_ddi->text().isEmpty());
    EXPECT_TRUE(screen->edtnome->text().isEmpty());
    QTest::mouseClick(screen->Button4, Qt::LeftButton);
    ASSERT_EQ(seams.desktop->opened.size(), 1);
    EXPECT_EQ(queryValue(QUrl(seams.desktop->opened[0]), "phone"), QString());
}

TEST_F(WhatsTest, TheCloseBoxIsIgnored)
{
    // A close request leaves the form shown; only Button3 hides it.
    screen->close();
    EXPECT_TRUE(screen->isVisible());
    QTest::mouseClick(screen->Button3, Qt::LeftButton);
    EXPECT_FALSE(screen->isVisible());
}

} // namespace
