#pragma once

#include "registers/RegisterForm.h"

class QAction;
class QMenuBar;

namespace ui {
class DBComboBox;
}

// The school-transport authorisations: who may ride the school bus, from which stop, to
// which school, and the one-page authorisation the bus monitor checks.
class TFormCadastroControleTransporte : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroControleTransporte(QWidget* parent = nullptr);

    QPushButton* bntimprimir;
    ui::DBEdit* dbdata;
    ui::DBEdit* dbaluno;
    ui::DBEdit* dbdn;
    ui::DBEdit* dbresponsavel;
    ui::DBEdit* dbrespcontato;
    ui::DBEdit* dbembarque;
    ui::DBEdit* dbmonitor;
    ui::DBEdit* dbmonitorcontato;
    ui::DBComboBox* dbstatus;
    ui::DBComboBox* db_look_escola;
    ui::DBComboBox* db_look_turno;
    ui::DBComboBox* db_look_serie;
    QMenuBar* MainMenu1;
    QAction* Autorizacao1;

public slots:
    void Autorizacao1Click();

protected:
    void ativabanco() override;
    void afterInsert() override;

private:
    void buildMenu();
};
