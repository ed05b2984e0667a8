#pragma once

#include <QDialog>

class QComboBox;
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

// Narrows the annual registrations by school, grade, shift and admission criterion,
// searches them by candidate or school name, sorts, counts and prints them. It has no
// rows of its own: the filter and sort it sets on the shared registration dataset stay
// there for the annual registration screen after this one is closed. Made once and kept,
// so the boxes show what the clerk left in them.
class TFormPesquisaCadastroEscolar : public QDialog {
    Q_OBJECT

public:
    explicit TFormPesquisaCadastroEscolar(QWidget* parent = nullptr);

    // Closing hands the registration filter back to the registration screen beneath, or
    // lifts it.
    void done(int result) override;

    // The filter group box or the push button of this window with this name.
    QComboBox* combo(const QString& name) const;
    QPushButton* button(const QString& name) const;

    QRadioButton* radioinscricao;
    QRadioButton* radionome;
    QRadioButton* radioserie;
    QRadioButton* radiocriterio;
    QPushButton* btfiltragem;
    QPushButton* btlimpafiltro;
    QPushButton* btSair;
    QLineEdit* edtbuscanome;
    QLineEdit* edtmae;
    QPushButton* filtrar4;
    QLabel* Label38;
    ui::DBGrid* dbgrid_aluno;
    db::DataSource* ds_cad_escolar_anual;

public slots:
    void btfiltragemClick();
    void btlimpafiltroClick();
    void filtrar4Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildFilterGroups();
    QWidget* buildSortBox();
    QWidget* buildBottomBar();
    void centreOnDesktop();
    void applyGroupFilter(const db::Filter& filter);
    void showCount();

    QList<QComboBox*> m_clearedByLimpar;
};
