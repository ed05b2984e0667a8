#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The sign-in gate: checks the typed user and password against ACESSO, keeps the user's
// row in CDSlogin and the level in nivel_acesso, and opens the main window's menus by
// the level's profile. Passwords are checked against their stored Argon2id hash, and
// wiped from memory once checked. After repeated failures the workstation must wait
// before the next attempt (SignInThrottle); the screen says how long.
class TFrm_login : public QDialog {
    Q_OBJECT

public:
    explicit TFrm_login(QWidget* parent = nullptr);

    // On a database without any user, first asks for the administrator to create.
    int exec() override;

    QLineEdit* edtusuario;
    QLineEdit* edtsenha;
    QPushButton* btn1;
    QPushButton* btn2;
    QPushButton* btnatualizar;
    QPushButton* btn3;
    QLabel* lblnomelogo;
    QLabel* lblversao;
    QLabel* lblusuario;
    QLabel* lblsenha;
    QLabel* lbl_rede;
    QLabel* lbliplocal;
    QLabel* lblipexterno;
    QLabel* Label4;
    QLabel* lblespera; // the wait after repeated failures
    QTimer* rede;
    QTimer* versao;
    QTimer* espera;

signals:
    // After every attempt: the access level now in force (0 when refused).
    void levelChecked(int level);

public slots:
    void btn1Click();
    void btn2Click();
    void btnatualizarClick();
    void btn3Click();
    void redeTimer();
    void versaoTimer();
    void esperaTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void FormShow();
    void centreOnDesktop();
    // Checks the typed user and password, then wipes the password; true when the user
    // signed in.
    bool signIn();
    // The id of the first row of CDSlogin whose password matches, or -1. A refusal
    // always costs one hash check, so it takes as long for an unknown login.
    qint64 matchingUser(const QString& password);
};
