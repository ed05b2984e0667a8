#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataSource;
class Filter;
} // namespace db
namespace ui {
class CloseLock;
class DBGrid;
} // namespace ui

// Searches the placement requests on the shared request dataset: by school, grade,
// shift and status, by attendance date, by the first letters of the child's or mother's
// name; sorts, counts and picks a request. The filter, sort and current row stay on the
// dataset for the request screen.
class TFormPesquisaEncaminhamento : public QDialog {
    Q_OBJECT

public:
    explicit TFormPesquisaEncaminhamento(QWidget* parent = nullptr);

    // Closing hands the request filter back to the request screen beneath, or lifts it.
    void done(int result) override;

    QComboBox* db_escola_5;
    QComboBox* db_serie_5;
    QComboBox* db_turno_5;
    QComboBox* db_status_5;
    QPushButton* Button3;
    QComboBox* db_escola_3;
    QComboBox* db_status_3;
    QPushButton* btn_filtra_esc_status;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QPushButton* BitBtn6;
    QLabel* lbl_total_aluno;
    QRadioButton* radioescola;
    QRadioButton* radioturno;
    QRadioButton* radioserie;
    QRadioButton* radiodata;
    QRadioButton* radionome;
    QRadioButton* radioid;
    QPushButton* btfiltragem;
    QLineEdit* edtpesquisa;
    QLineEdit* edtbuscamae;
    QPushButton* bntimprimir;
    QPushButton* btn_filtro;
    QPushButton* btn_sair;
    ui::DBGrid* dbgrid;
    db::DataSource* ds_busca;

public slots:
    void btn_filtroClick();
    void Button3Click();
    void btn_filtra_esc_statusClick();
    void BitBtn6Click();
    void btfiltragemClick();
    void closeThroughSair();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilter(const db::Filter& filter, bool count);
    void showCount();
    ui::CloseLock* m_closeLock;
};
