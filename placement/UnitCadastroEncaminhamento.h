#pragma once

#include "registers/RegisterForm.h"

class QAction;
class QDateEdit;
class QMenuBar;
class QTimer;
class QueuePlaceLabel;
class VacancyPanel;

namespace db {
class Filter;
}

namespace ui {
class DBComboBox;
class DBMemo;
class DBText;
class MaskedEdit;
} // namespace ui

// The placement requests: a family's request for a school place for a child, with the
// child's and guardians' details, the wanted school, grade and shift, and its status.
// Beside the request list the vacancy rows matching the request are shown, and their
// free-place count can be corrected in place.
class TFormCadastroEncaminhamento : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroEncaminhamento(QWidget* parent = nullptr);

    // Opens the requests, the vacancies and the commission chair; closes them again.
    void ativabanco() override;
    void desativabanco() override;
    // Shows the vacancy rows of the school, grade and shift in the request's boxes.
    void filtrar_q_vagas();

    QPushButton* bntfiltrar;
    QPushButton* bntpesquisar;
    QPushButton* bntzap;
    QLabel* lbl_total_aluno;

    ui::DBText* dbcodigo;
    ui::DBEdit* dbdataatendimento;
    ui::DBEdit* dbusuario;
    ui::DBEdit* dbdataedit;
    ui::DBEdit* dbhoraedit;
    ui::DBEdit* dbnome;
    ui::DBEdit* dbdatanasc;
    ui::DBComboBox* dbstatus;
    ui::DBEdit* dbmae;
    ui::DBEdit* dbcpf;
    ui::DBEdit* dbnis;
    ui::DBComboBox* db_look_escola;
    ui::DBComboBox* db_look_turno;
    ui::DBComboBox* db_look_serie;
    ui::DBEdit* dbcontato1;
    ui::DBEdit* dbcontato2;
    ui::DBMemo* dbobs;
    ui::DBGrid* dbgrid_aluno;
    VacancyPanel* vacancies;

    QLineEdit* edtbuscamae;
    QLineEdit* edt_obs;
    ui::MaskedEdit* edtbusca_contato;
    QLabel* lb_idade;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QPushButton* btn_data;
    QLabel* lblnomegrande;
    QueuePlaceLabel* lblposicaofila;
    QTimer* Timer1;

    QMenuBar* MainMenu1;
    QAction* DeclaracaoSemvaga1;
    QAction* ListadeEspera1;
    QAction* ComprovantedeCadastro1;
    QAction* EncaminhamentoCompleto1;
    QAction* DeclaracaoInativarSUCEM1;
    QAction* PesquisasAvancadas1;

public slots:
    void bntfiltrarClick();
    void btn_dataClick();
    void bntpesquisarClick();
    void bntzapClick();
    void PesquisasAvancadas1Click();
    void EncaminhamentoCompleto1Click();
    void EditbuscaChange(const QString& text) override;

protected:
    void afterInsert() override;
    void afterEdit() override;
    void afterShow() override;
    void onClosed() override;
    void beforeClosing() override;
    std::vector<db::ClientDataSet*> pendingDataSets() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSearchRows();
    void buildMenu();
    void styleRequestGrid();
    void showBigName();
    // "Filtro": every request and vacancy, read again or only with the filters lifted.
    void showEveryRequest(bool reread);
    void showTotal();
    // A search box's filter on the requests; the name, mother and observation boxes also
    // refresh the vacancy match.
    void searchRequests(const db::Filter& filter, bool matchVacancies);
    // Clicking into a search box empties the other three and shows every request.
    void startSearchIn(QLineEdit* box);
    QList<QLineEdit*> searchBoxes() const;
};
