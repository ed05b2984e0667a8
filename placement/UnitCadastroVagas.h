#pragma once

#include "registers/RegisterForm.h"

class QComboBox;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace db {
class Filter;
}

namespace ui {
class DBComboBox;
}

// Free and offered places per school, grade and shift (VAGAS): what a placement
// request is matched against. With filters by school, grade and shift, a sort choice,
// the two totals and the rows coloured by shift.
class TFormCadastroVagas : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroVagas(QWidget* parent = nullptr);

    // Shows the two totals of the rows that pass the filter; empty when none does.
    void soma();

    QPushButton* bntfiltro;
    QPushButton* bntimprimir;
    QTabWidget* pg;
    QWidget* cadastro;
    QWidget* outros;
    ui::DBEdit* dbcodigo;
    ui::DBEdit* dbusuario;
    ui::DBEdit* dbdataedit;
    ui::DBEdit* dbhoraedit;
    ui::DBComboBox* db_nomeescola;
    ui::DBComboBox* db_nomes_serie;
    ui::DBComboBox* db_look_nome_turnos;
    ui::DBEdit* db_vagas;
    ui::DBEdit* dbqtd;
    QPushButton* btmaisdados;
    QPushButton* btvoltar;
    QComboBox* edt_nome_escola;
    QComboBox* edt_nome_serie;
    QComboBox* edt_nome_turno;
    QComboBox* edt_serie;
    QComboBox* edt_pesq_nome_escola;
    QComboBox* db_serie_4;
    QComboBox* edt_nome_escola_1;
    QComboBox* edt_nome_escola_2;
    QPushButton* filtrar1;
    QPushButton* filtrar3;
    QPushButton* filtrar4;
    QPushButton* filtrar5;
    QPushButton* Button1;
    QRadioButton* radioescola;
    QRadioButton* radioturno;
    QRadioButton* radioserie;
    QPushButton* btfiltragem;
    QLabel* lblPesquisar;
    QLabel* lbl_total_vagas;
    QLabel* lblquantitativo;
    QTimer* Timer1;

    void ativabtn() override;
    void desativabtn() override;

public slots:
    void bntgravarClick() override;
    void bntfiltroClick();
    void btfiltragemClick();

protected:
    void afterInsert() override;
    void afterEdit() override;
    bool canDelete() override { return levelAbove(2); }
    void afterShow() override;

private:
    void buildOutrosTab();
    QWidget* buildBottomPanel();
    void applyFilter(const db::Filter& filter);
    void showTab(QWidget* tab);
};
