#pragma once

#include "registers/RegisterForm.h"

class QMenuBar;
class QScrollArea;

namespace db {
class Filter;
class Transaction;
} // namespace db

namespace ui {
class DBComboBox;
class DBGrid;
class DBNavigator;
class DBText;
} // namespace ui

// The monthly attendance sheets: one sheet a month, chosen on the first page, and the
// rows of the chosen sheet, one for each member of staff at a workplace, with the
// month's absences, leave, holidays and the days worked that go to payroll.
class TFormRHFreqCadastro : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormRHFreqCadastro(QWidget* parent = nullptr);
    ~TFormRHFreqCadastro() override;

    QTabWidget* pg;
    QWidget* tbcadastro;
    QWidget* tbfrequencia;
    QWidget* tblistagem;
    ui::DBText* DBText1;
    ui::DBComboBox* dbmes;
    ui::DBGrid* DBGrid2;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QPushButton* btnfecharmes;
    ui::DBNavigator* DBNavigator2;
    ui::DBText* DBText2;
    ui::DBText* dbmesid;
    QScrollArea* ScrollBox1;
    ui::DBEdit* dbdiastrab;
    ui::DBGrid* DBGrid3;
    ui::DBGrid* listagem;
    QLineEdit* edtbuscafunc;
    QLineEdit* edt_obs;
    QPushButton* btn_data;
    ui::DBNavigator* DBNavigator1;
    QLabel* lbl_total;
    QMenuBar* MainMenu1;

public slots:
    void BitBtn6Click();
    void BitBtn7Click();
    void bntimprimirClick();
    void PesquisasAvancadasClick();
    void FecharMesClick();
    void EditbuscaChange(const QString& text) override;
    void bntsairClick() override;

protected:
    void ativabanco() override;
    void desativabanco() override;
    void afterShow() override;
    bool canInsert() override;
    void afterInsert() override;
    void afterEdit() override;
    bool canSave() override;
    std::vector<db::ClientDataSet*> pendingDataSets() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMonthPage();
    void buildSheetHeader();
    void buildScrollBox();
    void buildSearchGroup();
    void buildListPage();
    void buildMenu();
    // Days worked proposed as 30 less the other day counts of the row.
    void soma();
    void showTotal();
    // Filters the rows by one search box, emptying the other two; false when refused.
    bool search(QLineEdit* box, const QString& typed, const db::Filter& filter);
    // Why the rows about to be written may not be, in the write-back's transaction: a
    // sheet closed at another workstation since it was read.
    QString closedSinceRead(db::Transaction& transaction) const;
    // When the month shown was closed at another workstation since its rows were read,
    // says so and reads them again; true when it was.
    bool rereadIfClosedElsewhere();

    qint64 m_historyMark = 0; // the attendance history's highest id before the sheets were last read
};
