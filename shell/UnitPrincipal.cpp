/*
 * Builds the main window and runs it for the whole session. The constructor builds the menus, then
 * the toolbar, whose btn1 needs the Usuarios entry to exist, then a five-panel status bar. A
 * one-second timer refreshes clock, date, user and version, and a second timer, started only by a
 * profile, ends the program from 20:00. At start the four main menus other than help are disabled
 * and only the access and exit buttons are shown. A sign-in screen opened from the access button
 * emits levelChecked, and applyProfile then switches entries and buttons from a fixed table keyed
 * by level.
 */
#include "shell/UnitPrincipal.h"

#include "admin/UnitCadastroControleTransporte.h"
#include "admin/UnitCadastroCronogramaEscolar.h"
#include "admin/UnitCadastroPresidente.h"
#include "common/Clock.h"
#include "common/Desktop.h"
#include "common/Dialogs.h"
#include "data/U_Modulo.h"
#include "preview/DocumentPreview.h"
#include "shell/ExternalAddresses.h"
#include "shell/Logs.Register.h"
#include "shell/Logs.Semaphor.h"
#include "shell/Termination.h"
#include "shell/U_Login.h"
#include "shell/UnitAlterarUsuario.h"
#include "shell/UnitCadastroLogs.h"
#include "shell/UnitCadastroUsuario.h"
#include "shell/UnitTelaEscolas.h"
#include "shell/UnitTelaEscolasRH.h"
#include "shell/UnitTelaRH.h"
#include "shell/UnitTelaVidaEscolar.h"
#include "shell/Workstation.h"
#include "widgets/Pictures.h"
#include "widgets/ScreenOpener.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Set at the end of construction; the destructor clears it only if it still points to that window.
TFormPrincipal* FormPrincipal = nullptr;

TFormPrincipal::TFormPrincipal(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormPrincipal"));
    setWindowTitle(QStringLiteral("SISTEMA GESTAO SME"));
    QFont tahoma(QStringLiteral("Tahoma"), 8);
    setFont(tahoma);
    buildMenus();
    buildToolbar();
    buildStatusBar();

    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("imgFundo"));
    background->setAlignment(Qt::AlignCenter);
    background->setText(QStringLiteral("<div style='color:#1b4f72;font-size:42pt;font-weight:bold'>QUADRIVIO</div>"
                                       "<div style='color:#5d6d7e;font-size:16pt'>Secretaria Municipal de "
                                       "Educação</div>"));
    background->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                             "stop:0 #fdfefe, stop:1 #d6eaf8);"));
    setCentralWidget(background);

    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    // tmr1 ticks every second from construction on. hora_func checks every 100 ms, but only after
    // applyProfile starts it.
    tmr1->setInterval(1000);
    connect(tmr1, &QTimer::timeout, this, &TFormPrincipal::tmr1Timer);
    tmr1->start();
    hora_func = new QTimer(this);
    hora_func->setObjectName(QStringLiteral("hora_func"));
    hora_func->setInterval(100);
    connect(hora_func, &QTimer::timeout, this, &TFormPrincipal::hora_funcTimer);

    setWindowState(Qt::WindowMaximized);
    writeLog(QStringLiteral("Criando o formulário."));
    // Filled once now so the status bar is not blank during the first second.
    tmr1Timer();
    FormPrincipal = this;
}

TFormPrincipal::~TFormPrincipal()
{
    writeLog(QStringLiteral("Destruindo o formulário."));
    if (FormPrincipal == this)
        FormPrincipal = nullptr;
}

void TFormPrincipal::writeLog(const QString& message)
{
    try {
        // LogWriteError is caught here, so a log that cannot be written only brings up an error
        // dialog.
        TLogSemaphor::WriteLog(defaultLogFile(), message, true, false, true);
    } catch (const LogWriteError& error) {
        Dialogs::current().error(QString::fromUtf8(error.what()));
    }
}

void TFormPrincipal::buildMenus()
{
    QMenuBar* mm1 = menuBar();
    mm1->setObjectName(QStringLiteral("mm1"));
    // named sets an action's object name and hands the action back, so it can be created, named
    // and stored in one expression.
    auto named = [](QAction* action, const char* name) {
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    mnuCadastro = mm1->addMenu(QStringLiteral("Se&tor"));
    mnuCadastro->setObjectName(QStringLiteral("mnuCadastro"));
    mnuCadastro->addSeparator();
    SetorEscolas = mnuCadastro->addMenu(QStringLiteral("Acesso Escolas"));
    SetorEscolas->setObjectName(QStringLiteral("SetorEscolas"));
    Cadastros2 = named(SetorEscolas->addAction(QStringLiteral("Cadastros")), "Cadastros2");
    connect(Cadastros2, &QAction::triggered, this, [this] { ui::openModal<TFormTelaEscolas>(this); });
    Administracao1 = named(SetorEscolas->addAction(QStringLiteral("Administracao")), "Administracao1");
    connect(Administracao1, &QAction::triggered, this, [this] { ui::openModal<TFormTelaEscolasRH>(this); });
    mnuCadastro->addSeparator();
    SetorVidaEscolar = named(mnuCadastro->addAction(QStringLiteral("Acesso Vida Escolar")), "SetorVidaEscolar");
    connect(SetorVidaEscolar, &QAction::triggered, this, [this] { ui::openModal<TFormTelaVidaEscolar>(this); });
    mnuCadastro->addSeparator();
    AcessoRH1 = named(mnuCadastro->addAction(QStringLiteral("Acesso RH")), "AcessoRH1");
    connect(AcessoRH1, &QAction::triggered, this, [this] { ui::openModal<TFormTelaRH>(this); });
    mnuCadastro->addSeparator();
    AcessoTransportes1 = named(mnuCadastro->addAction(QStringLiteral("Acesso Transportes")), "AcessoTransportes1");
    connect(AcessoTransportes1, &QAction::triggered, this,
            [this] { ui::openModal<TFormCadastroControleTransporte>(this); });
    mnuCadastro->addSeparator();
    AcessoPedaggico1 = named(mnuCadastro->addAction(QStringLiteral("Acesso Pedagógico")), "AcessoPedaggico1");

    mnuRelatorios = mm1->addMenu(QStringLiteral("&Relatórios"));
    mnuRelatorios->setObjectName(QStringLiteral("mnuRelatorios"));
    mnuRelatorios->addSeparator();
    mnuRelatorios->addAction(QStringLiteral("Atendimentos"));
    mnuRelatorios->addSeparator();
    QMenu* forms = mnuRelatorios->addMenu(QStringLiteral("Formularios"));
    QAction* enrolmentForm = forms->addAction(QStringLiteral("Ficha de Matricula"));
    connect(enrolmentForm, &QAction::triggered, this,
            [] { Desktop::current().openUrl(QUrl(ExternalAddresses::enrolmentForm)); });
    RelacaoDocumentos = forms->addAction(QStringLiteral("Relacao de documentos para Matricula"));
    // Each choice makes a new checklist, kept by this window until the program ends.
    connect(RelacaoDocumentos, &QAction::triggered, this,
            [this] { documents::preview(QStringLiteral("TRelDocMatricula"), this); });
    mnuRelatorios->addSeparator();
    QMenu* searches = mnuRelatorios->addMenu(QStringLiteral("Pesquisas"));
    searches->addAction(QStringLiteral("Encaminhamento"));

    mnuadministrao = mm1->addMenu(QStringLiteral("&Administração"));
    mnuadministrao->setObjectName(QStringLiteral("mnuadministrao"));
    mnuadministrao->addAction(QStringLiteral("Suporte"));
    QMenu* registers = mnuadministrao->addMenu(QStringLiteral("Cadastros"));
    connect(registers->addAction(QStringLiteral("Presidente")), &QAction::triggered, this,
            [this] { ui::openModal<TFormCadastroPresidente>(this); });
    connect(registers->addAction(QStringLiteral("Cronograma Escolar")), &QAction::triggered, this,
            [this] { ui::openModal<TFormCadastroCronogramaEscolar>(this); });
    Usuarios1 = named(registers->addAction(QStringLiteral("Usuarios")), "Usuarios1");
    connect(Usuarios1, &QAction::triggered, this, [this] { ui::openModal<TFormCadastroUsuario>(this); });
    connect(mnuadministrao->addAction(QStringLiteral("Logs")), &QAction::triggered, this,
            [this] { ui::openModal<TFormCadastroLogs>(this); });

    mnuAjuda = mm1->addMenu(QStringLiteral("A&juda?"));
    mnuAjuda->setObjectName(QStringLiteral("mnuAjuda"));
    mnuAjuda->addSeparator();
    mnuAjuda->addAction(QStringLiteral("Versao"));

    Utilitarios1 = mm1->addMenu(QStringLiteral("Utilitarios"));
    Utilitarios1->setObjectName(QStringLiteral("Utilitarios1"));
    Utilitarios1->addAction(QStringLiteral("Rede"));
    AlterarSenhaUsuario1 = named(Utilitarios1->addAction(QStringLiteral("Alterar Senha Usuario")),
                                 "AlterarSenhaUsuario1");
    connect(AlterarSenhaUsuario1, &QAction::triggered, this, [this] { ui::openModal<TFormAlterarUsuario>(this); });

    // Each action's current enabled state is copied into profileEnabled, so the property starts
    // matching the action.
    for (QAction* action : findChildren<QAction*>())
        setProfileEnabled(action, action->isEnabled());
    // Administracao1 starts off in both the action and its property. The four menus stay off until
    // a known level reaches applyProfile.
    Administracao1->setEnabled(false);
    Administracao1->setProperty("profileEnabled", false);
    for (QMenu* menu : {mnuCadastro, mnuRelatorios, mnuadministrao, Utilitarios1})
        menu->setEnabled(false);
}

void TFormPrincipal::setProfileEnabled(QAction* action, bool enabled)
{
    action->setProperty("profileEnabled", enabled);
    action->setEnabled(enabled);
}

QToolButton* TFormPrincipal::toolButton(const char* name, const char* picture, const QString& tip, bool visible)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(ui::picture(QString::fromLatin1(picture)));
    button->setIconSize(QSize(48, 48));
    button->setFixedSize(55, 54);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    // shownAtStart is read back in buildToolbar to set the visibility of the toolbar action that
    // wraps this button.
    button->setProperty("shownAtStart", visible);
    return button;
}

void TFormPrincipal::buildToolbar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Ferramentas"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setIconSize(QSize(48, 48));
    btnacesso = toolButton("btnacesso", "acesso", QStringLiteral("Senha de Acesso"), true);
    btn1 = toolButton("btn1", "usuarios", QStringLiteral("Cadastro de Usuarios"), false);
    btn2 = toolButton("btn2", "pasta", QString(), false);
    btn3 = toolButton("btn3", "arquivo", QString(), false);
    btn4 = toolButton("btn4", "calculadora", QStringLiteral("Calculadora"), false);
    btn5 = toolButton("btn5", "desligar", QStringLiteral("Fazer Logoof"), false);
    btnsair = toolButton("btnsair", "sair", QStringLiteral("Sair do Sistema"), true);
    for (QToolButton* button : {btnacesso, btn1, btn2, btn3, btn4, btn5, btnsair}) {
        // A widget placed on a toolbar is shown or hidden through the QAction that addWidget
        // returns, not through the widget itself. That action is therefore stored on the button as
        // toolbarAction, where isShown and applyProfile find it.
        QAction* action = bar->addWidget(button);
        action->setVisible(button->property("shownAtStart").toBool());
        button->setProperty("toolbarAction", QVariant::fromValue(action));
    }
    connect(btnacesso, &QToolButton::clicked, this, &TFormPrincipal::btnacessoClick);
    // btn1 triggers the Usuarios menu entry, so it opens the same user register and follows that
    // entry's enabled state.
    connect(btn1, &QToolButton::clicked, Usuarios1, &QAction::trigger);
    connect(btn4, &QToolButton::clicked, this, &TFormPrincipal::btn4Click);
    connect(btn5, &QToolButton::clicked, this, &TFormPrincipal::btn5Click);
    connect(btnsair, &QToolButton::clicked, this, &TFormPrincipal::btnsairClick);
}

void TFormPrincipal::buildStatusBar()
{
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("barra"));
    // Minimum widths for clock, date, user, panel 3 and version, in that order. The first three
    // are centred, and only the last takes stretch, so it absorbs any spare width.
    const int widths[5] = {150, 250, 150, 100, 50};
    QFont font = barra->font();
    font.setPointSize(11);
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel(barra);
        m_panels[i]->setObjectName(QStringLiteral("barraPanel%1").arg(i + 1));
        m_panels[i]->setFont(font);
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setAlignment(i < 3 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        barra->addPermanentWidget(m_panels[i], i == 4 ? 1 : 0);
    }
}

bool TFormPrincipal::isShown(const QToolButton* button)
{
    // The answer comes from the toolbar action stored by buildToolbar, not from the button's own
    // visibility.
    return button->property("toolbarAction").value<QAction*>()->isVisible();
}

void TFormPrincipal::showEvent(QShowEvent* event)
{
    // Without a window manager to maximise it, the window still covers the screen.
    if (const QScreen* display = screen())
        setGeometry(display->availableGeometry());
    // The maximised flag is added to the current state rather than replacing it.
    setWindowState(windowState() | Qt::WindowMaximized);
    QMainWindow::showEvent(event);
}

void TFormPrincipal::tmr1Timer()
{
    // Day and month names in the date panel come from the Brazilian Portuguese locale.
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const QDateTime now = Clock::current().now();
    m_panels[0]->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
    m_panels[1]->setText(brazil.toString(now.date(), QStringLiteral("dddd, d 'de' MMMM 'de' yyyy")));
    QString user;
    // DM and the login set are checked first, because this also runs from the constructor. Until a
    // row exists, the panel reads "Usuario: " with no name.
    if (DM && DM->CDSlogin->isActive() && DM->CDSlogin->recordCount() > 0)
        user = DM->CDSlogin->displayText(QStringLiteral("USUARIO"));
    m_panels[2]->setText(QStringLiteral("Usuario: ") + user);
    m_panels[4]->setText(QStringLiteral("Versão....:") + Workstation::current().VersaoExe());
}

void TFormPrincipal::hora_funcTimer()
{
    // Once started, any check at or after 20:00:00 ends the program: 19:59:59 does nothing,
    // 20:00:00 terminates.
    if (Clock::current().time() >= QTime(20, 0, 0))
        terminateApplication();
}

void TFormPrincipal::btnacessoClick()
{
    // Each press makes a new sign-in screen, and the callback wires it through watchSignIn so its
    // level reaches applyProfile.
    ui::openModal<TFrm_login>(this, [this](TFrm_login* signIn) { watchSignIn(signIn); });
}

void TFormPrincipal::watchSignIn(TFrm_login* signIn)
{
    // Every levelChecked emission applies that level's profile, so repeated attempts apply
    // profiles one after another.
    connect(signIn, &TFrm_login::levelChecked, this, &TFormPrincipal::applyProfile);
}

void TFormPrincipal::btnsairClick()
{
    if (Dialogs::current().question(QStringLiteral("QUADRIVIO"), QStringLiteral("Deseja Realmente Sair do Sistema?"),
                                    Dialogs::Icon::Information, true))
        terminateApplication();
}

void TFormPrincipal::btn4Click()
{
    // The Windows calculator, or the desktop's own where there is one.
    for (const char* program : {"calc.exe", "gnome-calculator", "kcalc", "galculator", "xcalc"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(program));
        // The first program found, in list order, is started; if none is found, nothing happens.
        if (!found.isEmpty()) {
            Desktop::current().startProgram(found);
            return;
        }
    }
}

void TFormPrincipal::btn5Click()
{
    if (!Dialogs::current().question(QStringLiteral("QUADRIVIO"),
                                     attention(QStringLiteral("Deseja Fechar o sistema ?")), Dialogs::Icon::Question))
        return;
    terminateApplication();
    Desktop::current().startProgram(QStringLiteral("c:\\ESTACAO\\Portico.exe"));
}

void TFormPrincipal::closeEvent(QCloseEvent* event)
{
    // The close is always refused at first. The window goes away only through terminateApplication
    // after the clerk confirms, so declining keeps it open.
    event->ignore();
    if (Dialogs::current().question(QStringLiteral("QUADRIVIO"),
                                    attention(QStringLiteral("Realmente deseja encerrar o sistema ? ? ?")),
                                    Dialogs::Icon::Question))
        terminateApplication();
}

void TFormPrincipal::applyProfile(int level)
{
    // Columns: Acesso Escolas, its Administracao, Vida Escolar, RH, Transportes,
    // Pedagógico, Alterar Senha, Usuarios, the Administração menu, the closing timer.
    // 'E' enables, 'D' disables, '-' leaves as it is; the timer: '1' on, '0' off.
    struct Profile {
        int level;
        const char* entries; // 8 entries
        // Only 'E' enables the Administração menu; any other character disables it.
        char administration;
        char closingTime;
        bool users; // btn1, btn2 and btn3 shown
    };
    // Example, level 5 with "D-DEDDED": Acesso Escolas off, its Administracao untouched, Vida
    // Escolar off, RH on, Transportes off, Pedagógico off, Alterar Senha on, Usuarios off. The
    // Administração menu goes off, the closing timer starts, and btn1–btn3 stay as they are.
    static const Profile profiles[] = {
        {1, "D-DDEDE-", 'D', '1', false}, {2, "E-DDDDE-", 'D', '1', false}, {3, "E-EDDEE-", 'D', '-', false},
        {4, "EEDDDEE-", 'D', '1', false}, {5, "D-DEDDED", 'D', '1', false}, {6, "EEDDD-E-", 'D', '1', false},
        {7, "E-EEE-ED", 'E', '1', false}, {10, "-E------", 'E', '0', true},
    };
    const Profile* profile = nullptr;
    // The scan keeps the last matching row, and each level is listed once.
    for (const Profile& p : profiles)
        if (p.level == level)
            profile = &p;
    if (!profile)
        return;
    // A known level turns these four menus on; an unknown level has already returned, leaving
    // everything as it was.
    for (QMenu* menu : {mnuCadastro, mnuRelatorios, mnuAjuda, Utilitarios1})
        menu->setEnabled(true);
    mnuadministrao->setEnabled(profile->administration == 'E');
    // The order matches the columns of entries. menuAction lets the Acesso Escolas submenu be
    // switched like the other items, and each element is a QAction, which the cast below relies
    // on.
    QObject* const items[8] = {SetorEscolas->menuAction(), Administracao1,   SetorVidaEscolar,     AcessoRH1,
                               AcessoTransportes1,         AcessoPedaggico1, AlterarSenhaUsuario1, Usuarios1};
    // The loop also stops at the string's end, so a shorter string would leave the remaining items
    // untouched.
    for (int i = 0; i < 8 && profile->entries[i]; ++i) {
        if (profile->entries[i] == '-')
            continue;
        setProfileEnabled(static_cast<QAction*>(items[i]), profile->entries[i] == 'E');
    }
    auto show = [](QToolButton* button, bool visible) {
        button->property("toolbarAction").value<QAction*>()->setVisible(visible);
    };
    // After any known level, the access button is hidden and the calculator and logoff buttons are
    // shown. btn1–btn3 appear only for a profile with users set, which only level 10 has, and
    // nothing here hides them again.
    show(btnacesso, false);
    show(btn4, true);
    show(btn5, true);
    if (profile->users) {
        show(btn1, true);
        show(btn2, true);
        show(btn3, true);
    }
    // '1' starts the closing-time check and '0' stops it. Level 3's '-' leaves it running or
    // stopped, as it was.
    if (profile->closingTime == '1')
        hora_func->start();
    else if (profile->closingTime == '0')
        hora_func->stop();
}
