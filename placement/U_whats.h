#pragma once

#include <QDialog>
#include <QUrl>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace db {
class ClientDataSet;
}

namespace ui {
class CloseLock;
}

// Starts a WhatsApp conversation with a family: builds a click-to-chat link for a
// phone number, with or without a prepared message, and opens it in the browser.
class TFormWhats : public QDialog {
    Q_OBJECT

public:
    explicit TFormWhats(QWidget* parent = nullptr);

    // The link for a number, and the message when there is one. Every typed part is
    // percent-encoded, so a "&" or "#" in a message cannot cut the link short.
    static QUrl link(const QString& countryCode, const QString& number, const QString& sender = {},
                     const QString& message = {});

    // Where the number button takes CONTATO_1 from: the current request unless set.
    void takeNumbersFrom(db::ClientDataSet* rows) { m_contacts = rows; }

    // Empties every box, country code and sender included.
    void filtro();

    QLineEdit* edt_ddi;
    QLineEdit* edtnumero;
    QToolButton* SpeedButton1;
    QLineEdit* edtnome;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;

public slots:
    void SpeedButton1Click();
    void Button1Click();
    void Button4Click();
    void closeThroughSair();

private:
    ui::CloseLock* m_closeLock;
    db::ClientDataSet* m_contacts = nullptr;
};
