#pragma once

#include <QMainWindow>

class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class TFrm_login;

// The program's frame: the main menu, the toolbar, the status bar with clock, date, user
// and version, and the closing time. Until a user signs in only the access and exit
// buttons and the help menu work; the access profile of the user's level opens the rest.
class TFormPrincipal : public QMainWindow {
    Q_OBJECT

public:
    explicit TFormPrincipal(QWidget* parent = nullptr);
    ~TFormPrincipal() override;

    // Sets menus, entries, toolbar buttons and the closing-time timer as the level's
    // profile says; a level without a profile changes nothing.
    void applyProfile(int level);
    // Follows a sign-in screen: each attempt's level switches the menus and buttons.
    void watchSignIn(TFrm_login* signIn);
    // Whether a toolbar button is on the toolbar now.
    static bool isShown(const QToolButton* button);

    QMenu* mnuCadastro;
    QMenu* mnuRelatorios;
    QMenu* mnuadministrao;
    QMenu* mnuAjuda;
    QMenu* Utilitarios1;
    QMenu* SetorEscolas;
    QAction* Cadastros2;
    QAction* Administracao1;
    QAction* SetorVidaEscolar;
    QAction* AcessoRH1;
    QAction* AcessoTransportes1;
    QAction* AcessoPedaggico1;
    QAction* Usuarios1;
    QAction* AlterarSenhaUsuario1;
    QAction* RelacaoDocumentos;

    QToolButton* btnacesso;
    QToolButton* btn1;
    QToolButton* btn2;
    QToolButton* btn3;
    QToolButton* btn4;
    QToolButton* btn5;
    QToolButton* btnsair;

    QTimer* tmr1;
    QTimer* hora_func;

public slots:
    void tmr1Timer();
    void hora_funcTimer();
    void btnacessoClick();
    void btnsairClick();
    void btn4Click();
    void btn5Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    QToolButton* toolButton(const char* name, const char* picture, const QString& tip, bool visible);
    void writeLog(const QString& message);
    // What the profile allows is kept in the "profileEnabled" property.
    void setProfileEnabled(QAction* action, bool enabled);

    QLabel* m_panels[5];
};

// The one main window, while it exists.
extern TFormPrincipal* FormPrincipal;
