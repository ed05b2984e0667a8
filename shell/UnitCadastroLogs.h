#pragma once

#include "registers/RegisterForm.h"

class QLabel;

// The access log (LOGS), kept by hand: a new entry comes filled with the signed-in user,
// the date, the time and the workstation's external address.
class TFormCadastroLogs : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroLogs(QWidget* parent = nullptr);

    ui::DBEdit* dbusuario;
    ui::DBEdit* dbdata;
    ui::DBEdit* dbhora;
    ui::DBEdit* dbip;
    QLabel* lblipexterno;

public slots:
    void bnteditarClick() override;
    void bntcancelarClick() override;
    void bntgravarClick() override;

protected:
    void afterShow() override;
    void afterInsert() override;
    bool canDelete() override;
};
