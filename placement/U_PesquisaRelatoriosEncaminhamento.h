#pragma once

#include <QDialog>
#include <QList>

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
class DBGrid;
}

// The larger search over the placement requests: many ready-made filter combinations
// (status, grade, school, benefit, district, attendance date, date of last edit), a
// sort choice, the count and the age of the current child, all on the shared request
// dataset, whose filter, sort and current row stay for the request screen.
class TFormPesquisaEncaminhamentoAvancada : public QDialog {
    Q_OBJECT

public:
    explicit TFormPesquisaEncaminhamentoAvancada(QWidget* parent = nullptr);

    // Closing hands the request filter back to the request screen beneath, or lifts it.
    void done(int result) override;

    // The combo box or button of this window with this name.
    QComboBox* combo(const QString& name) const;
    QPushButton* button(const QString& name) const;

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QDateEdit* DateTimePicker3;
    QDateEdit* DateTimePicker4;
    QLineEdit* edtbairro;
    QLineEdit* edtbuscanome;
    QLineEdit* edtmae;
    QRadioButton* radioescola;
    QRadioButton* radioturno;
    QRadioButton* radioserie;
    QRadioButton* radiodata;
    QRadioButton* radionome;
    QRadioButton* radioid;
    QPushButton* btfiltragem;
    QPushButton* Button1;
    QPushButton* btlimpafiltro;
    QPushButton* btSair;
    QLabel* lb_idade;
    QLabel* Label38;
    ui::DBGrid* dbgrid_aluno;
    db::DataSource* ds_alunos;

public slots:
    void btlimpafiltroClick();
    void btfiltragemClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFilters();
    void applyFilter(const db::Filter& filter);
    void showCount();

    QList<QComboBox*> m_combos;
};
