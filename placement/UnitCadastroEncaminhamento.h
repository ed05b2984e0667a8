#pragma once

#include "RegisterForm.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLayout;
class QMenuBar;
class QTabWidget;
class QTimer;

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
// Under the request list the vacancy rows matching the request are shown, and their
// free-place count can be corrected in place.
class TFormCadastroEncaminhamento : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroEncaminhamento(QWidget* parent = nullptr);
    ~TFormCadastroEncaminhamento() override;

    // Opens the requests, the vacancies and the commission chair; closes them again.
    void ativabanco() override;
    void desativabanco() override;
    void ativabtn() override;
    void desativabtn() override;
    // Shows the vacancy rows of the school, grade and shift in the request's boxes.
    void filtrar_q_vagas();

    QPushButton* bntfiltrar;
    QPushButton* bntpesquisar;
    QPushButton* bntzap;
    QLabel* lbl_total_aluno;
    QTabWidget* PageControl1;
    QWidget* tbcadastroaluno;
    QWidget* tbidadeserie;
    QWidget* tbvagas;

    ui::DBText* dbcodigo;
    ui::DBEdit* dbdataatendimento;
    ui::DBEdit* dbusuario;
    ui::DBEdit* dbdataedit;
    ui::DBEdit* dbhoraedit;
    ui::DBEdit* dbnome;
    ui::DBEdit* dbdatanasc;
    ui::DBComboBox* dbstatus;
    ui::DBEdit* dbmae;
    ui::DBEdit* dbpai;
    ui::DBEdit* dbendereco;
    ui::DBEdit* dbbairro;
    ui::DBEdit* dbcpf;
    ui::DBEdit* dbnis;
    ui::DBComboBox* dbrecebebf;
    ui::DBComboBox* db_look_escola;
    ui::DBComboBox* db_look_turno;
    ui::DBComboBox* db_look_serie;
    ui::DBEdit* dbcontato1;
    ui::DBEdit* dbcontato2;
    ui::DBMemo* dbobs;

    ui::DBGrid* dbgrid_aluno;
    ui::DBGrid* db_vagas;
    db::DataSource* ds_vagas;

    QLineEdit* edtbuscamae;
    QLineEdit* edt_obs;
    ui::MaskedEdit* edtbusca_contato;
    QLabel* lb_idade;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QPushButton* btn_data;
    QLabel* lblnomegrande;
    QTimer* Timer1;

    QLineEdit* edt_busca_vagas;
    QComboBox* edt_nome_escola;
    QComboBox* edt_nome_serie;
    QComboBox* edt_nome_turno;
    QPushButton* filtrar1;
    ui::DBGrid* dbgrid_vagas;

    QMenuBar* MainMenu1;
    QAction* DeclaracaoSemvaga1;
    QAction* ListadeEspera1;
    QAction* ComprovantedeCadastro1;
    QAction* EncaminhamentoCompleto1;
    QAction* DeclaracaoInativarSUCEM1;
    QAction* PesquisasAvancadas1;

public slots:
    void bnteditarClick() override;
    void bntfiltrarClick();
    void btn_dataClick();
    void bntpesquisarClick();
    void bntzapClick();
    void PesquisasAvancadas1Click();
    void EncaminhamentoCompleto1Click();
    void EditbuscaChange(const QString& text) override;

protected:
    void afterInsert() override;
    void afterShow() override;
    void onClosed() override;
    void beforeClosing() override { writeBackVacancies(); }
    std::vector<db::ClientDataSet*> pendingDataSets() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addButtons();
    QLayout* buildTitleRow();
    QWidget* buildRequestGrid();
    QWidget* buildCadastroTab();
    QWidget* buildSearchGroup();
    QWidget* buildVacancyColumn();
    QWidget* buildVagasTab();
    void buildMenu();
    void stamp();
    void showBigName();
    // "Filtro": every request and vacancy, read again or only with the filters lifted.
    void showEveryRequest(bool reread);
    void showTotal();
    // A search box's filter on the requests; the name, mother and observation boxes also
    // refresh the vacancy match.
    void searchRequests(const db::Filter& filter, bool matchVacancies);
    // Clicking into a search box empties the other three and shows every request.
    void startSearchIn(QLineEdit* box);
    void filterVacancies(const db::Filter& filter);
    void checkCpf();
    // Stores the vacancy row being edited in the grid, as the clerk leaves a column.
    void db_vagasColExit();
    void writeBackVacancies();
    template <typename Screen>
    void showShared(Screen*& instance);
    template <typename Document>
    void previewNew();
};

// The placement request screen while one is open.
extern TFormCadastroEncaminhamento* FormCadastroEncaminhamento;
