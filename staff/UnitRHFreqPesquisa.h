#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataSource;
}
namespace ui {
class CloseLock;
class DBGrid;
} // namespace ui

// The attendance history: the closed months' rows, flattened with their names, listed
// by month, workplace, job or name; and the attendance sheet of the month chosen in the
// attendance register, printed from here too.
class TFormRHFreqPesquisa : public QDialog {
    Q_OBJECT

public:
    explicit TFormRHFreqPesquisa(QWidget* parent = nullptr);

    // Closing lifts the filter on the history: the next opening starts from all of it.
    void done(int result) override;

    QComboBox* db_escola;
    QPushButton* btnfiltrarescolas;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QPushButton* btnconsultar;
    QRadioButton* radiomes;
    QRadioButton* radioescola;
    QRadioButton* radiocargo;
    QRadioButton* radionome;
    QPushButton* btfiltragem;
    QPushButton* BitBtn1;
    QPushButton* bntsair;
    ui::DBGrid* dbgrid_aluno;
    db::DataSource* ds_rh_freq;

public slots:
    void btfiltragemClick();
    void btnfiltrarescolasClick();
    void btnconsultarClick();
    void imprimirClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildSchoolFilter();
    QWidget* buildDatePanel();
    QWidget* buildSortPanel();

    ui::CloseLock* m_closeLock;
};
