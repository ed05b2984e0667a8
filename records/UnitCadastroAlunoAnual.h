#pragma once

#include "registers/RegisterForm.h"

class QComboBox;
class QMenuBar;

namespace ui {
class DBComboBox;
class DBNavigator;
class DBText;
} // namespace ui

// The yearly registration of candidates for places in the department's schools: the
// candidate, the wanted school, shift and grade, the documents shown, the admission
// criterion and the inscription number printed on the family's receipt.
class TFormCadastroAlunoAnual : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroAlunoAnual(QWidget* parent = nullptr);

    // Opens the registrations, the commission chair and the registration calendar (the
    // form prints the last two); closes the same.
    void ativabanco() override;
    void desativabanco() override;
    // "Total Vagas:": the registrations in view.
    void soma();

    QPushButton* bntfiltrar;
    QPushButton* bntpesquisar;
    QPushButton* bntzap;
    QLabel* lbl_total_aluno;
    QLabel* lbl_total;
    QLabel* lb_idade;
    ui::DBText* dbcodigo;
    ui::DBEdit* dbdataatendimento;
    ui::DBEdit* dbusuario;
    ui::DBComboBox* dbsituacao;
    ui::DBComboBox* dbanobase;
    ui::DBEdit* dbnome;
    ui::DBEdit* dbdatanasc;
    ui::DBEdit* dbcpf;
    ui::DBComboBox* dbcontrole;
    ui::DBGrid* dbgrid_aluno;
    QComboBox* db_escola_5;
    QPushButton* Button3;
    ui::DBNavigator* DBNavigator1;
    QMenuBar* MainMenu1;

public slots:
    void Button3Click();
    void bntfiltrarClick();
    void bntpesquisarClick();
    void bntzapClick();
    void bnthistoricoClick();
    void CadastramentoEscolar1Click();
    void FichadeCadastro1Click();

protected:
    void afterInsert() override;
    void afterEdit() override;
    void afterShow() override;
    bool canDelete() override;
    QString deleteQuestion() override;
    bool canSave() override;

private:
    void buildListPanel();
    void buildSearchBar();
    void buildMenu();
    void showGrandTotal();
    // Empties the name box and the school choice, and shows every registration read.
    void showEveryName();
};
