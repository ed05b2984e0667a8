#pragma once

#include "registers/RegisterForm.h"

class PasswordBox;

namespace ui {
class DBComboBox;
}

// The users who may sign in (ACESSO), with their access levels.
class TFormCadastroUsuario : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroUsuario(QWidget* parent = nullptr);

    ui::DBEdit* dbnome;
    ui::DBEdit* dbusuario;
    PasswordBox* dbsenha;
    ui::DBComboBox* combonivel;

public slots:
    // Refuses a login another user already has before the pattern's save.
    void bntgravarClick() override;

protected:
    void afterInsert() override;
    void beforePost() override;
};
