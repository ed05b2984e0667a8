/*
 * Opens a WhatsApp click-to-chat link for a family's phone number in the browser, either with a
 * greeting that names the sender followed by the typed message, or bare. The number can be typed
 * or taken from CONTATO_1 of the current request or of a dataset set with takeNumbersFrom. The
 * static link method builds the address; the two send buttons call it with or without the message
 * and then close through the CloseLock, which with Sair are the only ways out. Enter moves focus
 * between all controls except the message box.
 */
#include "placement/U_whats.h"

#include "common/Desktop.h"
#include "common/Dialogs.h"
#include "common/UFuncoes.h"
#include "data/U_Modulo.h"
#include "widgets/CloseLock.h"
#include "widgets/EnterMovesFocus.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

const QString kClickToChat = QStringLiteral("https://api.whatsapp.com/send/");
// Default sender name placed in the Nome box; the greeting in link puts it before the message.
const QString kSender = QStringLiteral("SME- SECRETARIA DE EDUCACAO");

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    // With auto-default off no button becomes the dialog's default, so Enter in a box moves focus
    // instead of sending.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFormWhats::TFormWhats(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormWhats"));
    m_closeLock = new ui::CloseLock(this);
    setWindowTitle(QStringLiteral("ENVIO DE MENSAGEM VIA WHATSAPP"));
    // Only title, system menu and close button are shown: no maximize or context-help button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The country code box starts filled, so a clerk usually types only the local number.
    edt_ddi = new QLineEdit(QStringLiteral("55"), this);
    edt_ddi->setObjectName(QStringLiteral("edt_ddi"));
    edtnumero = new QLineEdit(this);
    edtnumero->setObjectName(QStringLiteral("edtnumero"));
    edtnumero->setToolTip(QStringLiteral("Digite aqui somente o numero sem o DDI e sem DDD"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    edtnome = new QLineEdit(kSender, this);
    edtnome->setObjectName(QStringLiteral("edtnome"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Button1 = button(this, "Button1", QStringLiteral("ENVIAR - COM MSG"), QStringLiteral("ENVIAR - COM MSG"));
    Button2 = button(this, "Button2", QStringLiteral("LIMPAR CAMPOS"), QStringLiteral("LIMPAR CAMPOS"));
    Button3 = button(this, "Button3", QStringLiteral("Sair"), QStringLiteral("SAIR"));
    Button4 = button(this, "Button4", QStringLiteral("DIRETO SEM MSG"), QString());

    auto* number = new QHBoxLayout;
    number->addWidget(edtnumero);
    number->addWidget(SpeedButton1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("DDI - PAIS"), edt_ddi);
    form->addRow(QStringLiteral("TELEFONE"), number);
    form->addRow(QStringLiteral("Nome"), edtnome);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(520, 380);

    connect(SpeedButton1, &QToolButton::clicked, this, &TFormWhats::SpeedButton1Click);
    connect(Button1, &QPushButton::clicked, this, &TFormWhats::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormWhats::filtro);
    connect(Button3, &QPushButton::clicked, this, &TFormWhats::closeThroughSair);
    connect(Button4, &QPushButton::clicked, this, &TFormWhats::Button4Click);
    // Collected after every child exists; only the message box is taken out of the Enter-moves-on
    // list.
    QList<QWidget*> movesOn = findChildren<QWidget*>();
    movesOn.removeAll(Memo1); // the message takes line breaks
    ui::enterMovesFocus(this, movesOn);
}

QUrl TFormWhats::link(const QString& countryCode, const QString& number, const QString& sender, const QString& message)
{
    QUrl url(kClickToChat);
    QUrlQuery query;
    // Country code and number are joined before encoding; example "55" and "11987654321" give
    // phone=5511987654321.
    query.addQueryItem(QStringLiteral("phone"), QString::fromLatin1(QUrl::toPercentEncoding(countryCode + number)));
    // An empty message leaves the text item out, giving a link that only opens the chat; this is
    // the path Button4 takes.
    if (!message.isEmpty()) {
        const QString text = QStringLiteral("Olá, aqui é: ") + sender + QStringLiteral(", ") + message;
        // toPercentEncoding works on UTF-8, so the accented greeting and any line breaks travel as
        // percent escapes.
        query.addQueryItem(QStringLiteral("text"), QString::fromLatin1(QUrl::toPercentEncoding(text)));
    }
    // The items are already percent-encoded, so the query is taken in its fully encoded form and
    // set in strict mode.
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

void TFormWhats::SpeedButton1Click()
{
    // A dataset given through takeNumbersFrom wins; otherwise the current request, and nothing at
    // all when the data module does not exist.
    db::ClientDataSet* rows = m_contacts ? m_contacts : (DM ? DM->cdsaluno : nullptr);
    const bool hasRow = rows && rows->isActive() && rows->recordCount() > 0;
    // With no open, non-empty dataset the box is emptied rather than left with an old number.
    edtnumero->setText(hasRow ? ApenasNumerosStr(rows->displayText(QStringLiteral("CONTATO_1"))) : QString());
    edtnumero->setFocus();
}

void TFormWhats::Button1Click()
{
    QString message;
    // Each memo line gets a CRLF after it; example "Ola\nAte logo" becomes "Ola\r\nAte logo\r\n".
    for (const QString& line : Memo1->toPlainText().split(u'\n'))
        message += line + QStringLiteral("\r\n");
    // The check reads the memo itself, not the joined message, so an empty memo is refused even
    // though the join always yields a line break.
    if (edtnumero->text().isEmpty() || edtnome->text().isEmpty() || Memo1->toPlainText().isEmpty()) {
        Dialogs::current().information(QStringLiteral("Por favor preencha todos os campos"));
        return;
    }
    // The window closes only after a complete form was sent; a refused form keeps it open.
    Desktop::current().openUrl(link(edt_ddi->text(), edtnumero->text(), edtnome->text(), message));
    closeThroughSair();
}

void TFormWhats::Button4Click()
{
    // Sends only country code and number: no sender, no message.
    Desktop::current().openUrl(link(edt_ddi->text(), edtnumero->text()));
    closeThroughSair();
}

void TFormWhats::filtro()
{
    edt_ddi->clear();
    edtnumero->clear();
    edtnome->clear();
    Memo1->clear();
    edtnumero->setFocus();
}

void TFormWhats::closeThroughSair()
{
    m_closeLock->closeWindow(); // only "Sair" and the two send buttons close the window
}
