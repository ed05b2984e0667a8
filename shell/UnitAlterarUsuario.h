#pragma once

#include "registers/RegisterForm.h"

class PasswordBox;

// The signed-in user's own row: name, login and password.
class TFormAlterarUsuario : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormAlterarUsuario(QWidget* parent = nullptr);

    ui::DBEdit* dbnome;
    ui::DBEdit* dbusuario;
    PasswordBox* dbsenha;

    void ativabtn() override;
    void desativabtn() override;

public slots:
    // The user may change the login too; another user's login is refused.
    void bntgravarClick() override;

protected:
    void beforePost() override;
};
