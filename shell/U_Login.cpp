/*
 * The sign-in dialog. The constructor lays out fixed-position controls on a frameless window,
 * starts the network-status and blinking-version timers, and shows any wait still running. exec
 * first offers to create the administrator on a database with no users. Pressing Login checks the
 * throttle, then signIn reloads CDSlogin for the typed name. matchingUser scans its rows, and the
 * filter narrows CDSlogin to the match. On success the level is set, the change history learns the
 * user, levelChecked is emitted and the dialog is accepted. "Fechar" and "Atualizar" end the
 * program through terminateApplication.
 */
#include "shell/U_Login.h"

#include "common/Desktop.h"
#include "common/Dialogs.h"
#include "common/PasswordHash.h"
#include "common/PasswordMemory.h"
#include "common/SignInThrottle.h"
#include "common/SystemJournal.h"
#include "data/ChangeHistory.h"
#include "data/U_Modulo.h"
#include "data/UserAccounts.h"
#include "data/dataset/Filter.h"
#include "data/firebird/DatabaseError.h"
#include "shell/ExternalAddresses.h"
#include "shell/FirstAdministrator.h"
#include "shell/PasswordBox.h"
#include "shell/Termination.h"
#include "shell/Workstation.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, const QString& style)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(style);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true); // Enter presses a button that has the focus, as on Windows
    return b;
}

const QString kNavyBold = QStringLiteral("color: navy; font-weight: bold;");

// 1 gives "1 segundo" and 5 gives "5 segundos", inside the sentence.
QString waitText(int seconds)
{
    return QStringLiteral("Muitas tentativas sem sucesso: aguarde %1 para tentar de novo.")
        .arg(seconds == 1 ? QStringLiteral("1 segundo") : QStringLiteral("%1 segundos").arg(seconds));
}

} // namespace

TFrm_login::TFrm_login(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("Frm_login"));
    // The fixed size lets buildControls place every control at absolute coordinates and stretch
    // the background over rect().
    setFixedSize(781, 358);
    centreOnDesktop();
    buildControls();

    rede = new QTimer(this);
    rede->setObjectName(QStringLiteral("rede"));
    // Every 60 ms the status label is refreshed from Workstation::IsConnected.
    rede->setInterval(60);
    connect(rede, &QTimer::timeout, this, &TFrm_login::redeTimer);
    versao = new QTimer(this);
    versao->setObjectName(QStringLiteral("versao"));
    // Each 400 ms tick toggles the version label, so it blinks.
    versao->setInterval(400);
    connect(versao, &QTimer::timeout, this, &TFrm_login::versaoTimer);
    espera = new QTimer(this);
    espera->setObjectName(QStringLiteral("espera"));
    // While a wait lasts, this refreshes the countdown every 200 ms. Only esperaTimer starts and
    // stops it.
    espera->setInterval(200);
    connect(espera, &QTimer::timeout, this, &TFrm_login::esperaTimer);
    connect(btn1, &QPushButton::clicked, this, &TFrm_login::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TFrm_login::btn2Click);
    connect(btnatualizar, &QPushButton::clicked, this, &TFrm_login::btnatualizarClick);
    connect(btn3, &QPushButton::clicked, this, &TFrm_login::btn3Click);
    // Both boxes are filtered so that Enter moves the focus (see eventFilter).
    edtusuario->installEventFilter(this);
    edtsenha->installEventFilter(this);
    FormShow();
    rede->start();
    versao->start();
    esperaTimer(); // a wait begun on an earlier sign-in screen still runs
}

void TFrm_login::centreOnDesktop()
{
    // Placed before it is shown, so the first-administrator dialog, which opens over this
    // screen before it appears, is centred as well.
    const QScreen* display = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // Without any screen the dialog stays where Qt places it.
    if (display)
        move(display->availableGeometry().center() - rect().center());
}

void TFrm_login::buildControls()
{
    auto* background = new QFrame(this);
    background->setObjectName(QStringLiteral("imgFundo"));
    background->setGeometry(rect());
    background->setStyleSheet(QStringLiteral("#imgFundo { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                             "stop:0 #ffffff, stop:0.6 #e8f1fb, stop:1 #b9d3ee); "
                                             "border: 1px solid #1b4f72; }"));
    lblnomelogo = label(this, "lblnomelogo", QStringLiteral("GESTÃO ESCOLAR"),
                        QStringLiteral("color: red; font-weight: bold; font-size: 26pt;"));
    lblversao = label(this, "lblversao", QString(), kNavyBold);
    lblusuario = label(this, "lblusuario", QStringLiteral("Usuário:"), kNavyBold);
    lblsenha = label(this, "lblsenha", QStringLiteral("Senha:"), kNavyBold);
    edtusuario = new QLineEdit(this);
    edtusuario->setObjectName(QStringLiteral("edtusuario"));
    edtsenha = new QLineEdit(this);
    edtsenha->setObjectName(QStringLiteral("edtsenha"));
    edtsenha->setEchoMode(QLineEdit::Password);
    edtsenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // each character shown as "*"
    btn1 = button(this, "btn1", QStringLiteral("Login"));
    btn2 = button(this, "btn2", QStringLiteral("Fechar"));
    btnatualizar = button(this, "btnatualizar", QStringLiteral("Atualizar"));
    btnatualizar->setCursor(Qt::PointingHandCursor);
    btn3 = button(this, "btn3", QStringLiteral("Video Aula"));
    btn3->setToolTip(QStringLiteral("Video Aula - Ajuda"));
    lbl_rede = label(this, "lbl_rede", QString(), kNavyBold);
    lbliplocal = label(this, "lbliplocal", QString(), kNavyBold);
    lblipexterno = label(this, "lblipexterno", QString(), kNavyBold);
    lblespera = label(this, "lblespera", QString(), QStringLiteral("color: red; font-weight: bold;"));
    lblespera->setAlignment(Qt::AlignCenter);
    // Hidden until esperaTimer finds a wait to show.
    lblespera->hide();
    Label4 = label(this, "Label4",
                   QStringLiteral("SUPORTE TÉCNICO<hr style='border:1px solid red'>"
                                  "<span style='color:red'>Setor de Informática da SME</span>"),
                   QStringLiteral("color: green; font-weight: bold;"));

    lblversao->setGeometry(12, 8, 300, 18);
    btn3->setGeometry(669, 8, 100, 28);
    lblnomelogo->setGeometry(40, 50, 700, 50);
    lblnomelogo->setAlignment(Qt::AlignCenter);
    lblusuario->setGeometry(240, 130, 80, 24);
    edtusuario->setGeometry(320, 130, 220, 24);
    lblsenha->setGeometry(240, 165, 80, 24);
    edtsenha->setGeometry(320, 165, 220, 24);
    btn1->setGeometry(320, 205, 106, 30);
    btn2->setGeometry(434, 205, 106, 30);
    btnatualizar->setGeometry(320, 243, 220, 26);
    lblespera->setGeometry(150, 271, 480, 18);
    lbl_rede->setGeometry(12, 290, 330, 18);
    lbliplocal->setGeometry(12, 310, 330, 18);
    lblipexterno->setGeometry(12, 330, 330, 18);
    Label4->setGeometry(520, 290, 250, 60);
    // Tab follows the visual order: user, password, Login, Fechar, Atualizar, video lesson.
    setTabOrder(edtusuario, edtsenha);
    setTabOrder(edtsenha, btn1);
    setTabOrder(btn1, btn2);
    setTabOrder(btn2, btnatualizar);
    setTabOrder(btnatualizar, btn3);
}

void TFrm_login::FormShow()
{
    try {
        // With no data module nothing is opened. A read failure is logged and shown, and the
        // screen still opens.
        if (DM && !DM->CDSlogin->isActive())
            DM->CDSlogin->open();
    } catch (const db::DatabaseError& error) {
        SystemJournal::databaseError(error.message());
        Dialogs::current().error(error.userMessage());
    }
    edtusuario->setFocus();
    Workstation& workstation = Workstation::current();
    lblversao->setText(QStringLiteral("Versão....:") + workstation.VersaoExe());
    lbliplocal->setText(QStringLiteral("Ip Local.:") + workstation.GetLocalIP(QString()));
    lblipexterno->setText(QStringLiteral("Ip Externo.:") + workstation.GetIPReal());
    // Called once here so the status shows before the first 60 ms tick.
    redeTimer();
}

int TFrm_login::exec()
{
    try {
        // Runs before QDialog::exec, so the administrator dialog appears first. A database error
        // here is reported, and sign-in opens anyway.
        if (DM && !db::UserAccounts::hasAnyUser(DM->conexao)) {
            TFormPrimeiroAdministrador first(this);
            first.exec();
        }
    } catch (const db::DatabaseError& error) {
        SystemJournal::databaseError(error.message());
        Dialogs::current().error(error.userMessage());
    }
    return QDialog::exec();
}

qint64 TFrm_login::matchingUser(const QString& password)
{
    db::ClientDataSet* login = DM->CDSlogin;
    bool hashChecked = false;
    // The scan stops at the first matching row. A row whose plain stored password is empty never
    // matches.
    for (int row = 0; row < login->recordCount(); ++row) {
        login->moveTo(row);
        const QString stored = login->asString(QStringLiteral("SENHA"));
        const qint64 id = login->asInteger(QStringLiteral("ID_SENHA"));
        if (PasswordHash::isHash(stored)) {
            hashChecked = true;
            if (PasswordHash::verify(stored, password))
                return id;
        } else if (!stored.isEmpty() && stored == password) {
            // A password kept in the clear by an older installation: accepted once, and
            // replaced by its hash at once.
            login->edit();
            login->setValue(QStringLiteral("SENHA"), PasswordHash::hash(password));
            login->post();
            // If writing the hash back fails, the local edit is discarded. The sign-in still
            // succeeds, and the database keeps the plain password.
            if (!login->applyUpdates(0).ok())
                login->cancelUpdates();
            return id;
        }
    }
    // An unknown name gives zero rows, so this dummy check runs and the refusal costs one hash
    // check like a wrong password.
    if (!hashChecked)
        PasswordHash::verifyAgainstNothing(password);
    return -1;
}

bool TFrm_login::signIn()
{
    // text() shares the box's own storage: both are wiped however the check ends.
    QString password = edtsenha->text();
    const PasswordMemory::ScopedWipe wipe(password);
    const auto emptyBox = qScopeGuard([this] { PasswordBox::wipe(edtsenha); });
    db::ClientDataSet* login = DM->CDSlogin;
    // CDSlogin is closed before the parameter changes, so the reopened query uses the typed name.
    // It is unfiltered, so every row for that name is scanned.
    login->close();
    login->setParam(QStringLiteral("nome"), edtusuario->text());
    login->setFiltered(false);
    login->open();
    const qint64 id = matchingUser(password);
    // CDSlogin keeps exactly the signed-in user's row, or none.
    login->setFilter(db::Filter::equals(QStringLiteral("ID_SENHA"), id < 0 ? QString() : QString::number(id)));
    login->setFiltered(true);
    // The level is read from the filtered row. A refusal sets 0, whoever was signed in before.
    nivel_acesso = id < 0 ? 0 : static_cast<int>(login->asInteger(QStringLiteral("NIVEL")));
    if (id < 0)
        return false;
    // From now on the change history names this user and workstation.
    history::identify(DM->conexao, login->asString(QStringLiteral("USUARIO")),
                      Workstation::current().GetLocalIP(QString()));
    return true;
}

void TFrm_login::btn1Click()
{
    SignInThrottle& throttle = SignInThrottle::workstation();
    // During a wait the database is not touched, and the throttle is not told of an attempt.
    if (const int seconds = throttle.remainingSeconds(); seconds > 0) {
        // Not checked at all: what was typed stays for the next press.
        SystemJournal::slowedSignIn(edtusuario->text(), Workstation::current().GetLocalIP(QString()), seconds);
        Dialogs::current().information(waitText(seconds));
        esperaTimer();
        return;
    }
    bool signedIn = false;
    try {
        signedIn = signIn();
    } catch (const db::DatabaseError& error) {
        // A lost connection ends the attempt; the screen stays for another try or "Fechar".
        SystemJournal::databaseError(error.message());
        Dialogs::current().error(error.userMessage());
        return;
    }
    if (signedIn) {
        // The throttle is told of each checked outcome, success or failure, so it can decide the
        // next wait.
        throttle.succeeded();
        SystemJournal::setSignedIn(DM->CDSlogin->asString(QStringLiteral("USUARIO")));
        // CDSlogin now holds only the signed-in user's row, so USUARIO is that user's name.
        Dialogs::current().information(QStringLiteral("Ola ") + DM->CDSlogin->asString(QStringLiteral("USUARIO")) +
                                       QStringLiteral(" Bemvindo ao ") + QStringLiteral("Sistema, Bom Trabalho"));
    } else {
        throttle.failed();
        // A refused sign-in leaves no one signed in (level 0), whoever was before.
        SystemJournal::setSignedIn({});
        SystemJournal::failedSignIn(edtusuario->text(), Workstation::current().GetLocalIP(QString()));
        Dialogs::current().information(QStringLiteral("acesso negado"));
    }
    // The user box is cleared on both outcomes; signIn has already wiped the password box.
    edtusuario->clear();
    edtusuario->setFocus();
    // A failure may have started a wait, and this shows its countdown.
    esperaTimer();
    // Emitted on both outcomes and before accept, so receivers see the level before exec returns.
    emit levelChecked(nivel_acesso);
    if (signedIn)
        accept();
}

void TFrm_login::btn2Click()
{
    // Ends the program, and reject makes exec return Rejected.
    terminateApplication();
    reject();
}

void TFrm_login::btnatualizarClick()
{
    // Answering no leaves the screen as it was.
    if (!Dialogs::current().question(QStringLiteral("Portico SISTEMAS"),
                                     attention(QStringLiteral("Deseja fazer atualização ?")), Dialogs::Icon::Question))
        return;
    // Opens the update address, then ends the program.
    Desktop::current().openUrl(QUrl(ExternalAddresses::update));
    terminateApplication();
    reject();
}

void TFrm_login::btn3Click()
{
    // The names are tried in order, and the first one found is started with the address. If none
    // is found, the desktop's default handler opens it.
    for (const char* browser : {"chrome.exe", "google-chrome", "chromium"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(browser));
        if (!found.isEmpty()) {
            Desktop::current().startProgram(found, {ExternalAddresses::videoLessons});
            return;
        }
    }
    Desktop::current().openUrl(QUrl(ExternalAddresses::videoLessons));
}

void TFrm_login::redeTimer()
{
    lbl_rede->setText(Workstation::current().IsConnected() ? QStringLiteral("Status Internet: Conectado")
                                                           : QStringLiteral("Status Internet: Desconectado"));
}

void TFrm_login::versaoTimer()
{
    lblversao->setVisible(!lblversao->isVisible());
}

void TFrm_login::esperaTimer()
{
    const int seconds = SignInThrottle::workstation().remainingSeconds();
    lblespera->setText(seconds > 0 ? waitText(seconds) : QString());
    // With 0 seconds left the label hides and the timer stops, so the countdown ends on its own.
    lblespera->setVisible(seconds > 0);
    if (seconds > 0)
        espera->start();
    else
        espera->stop();
}

bool TFrm_login::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves on to the next control and never presses "Login".
            (watched == edtusuario ? static_cast<QWidget*>(edtsenha) : btn1)->setFocus();
            return true;
        }
    }
    // Every other event, and every other key, goes on as usual.
    return QDialog::eventFilter(watched, event);
}
