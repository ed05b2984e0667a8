#pragma once

#include "registers/RegisterForm.h"

#include <QPointer>

class QRadioButton;
class TFormCadastroTurmas;

namespace ui {
class DBLookupComboBox;
}

// Class enrolment: the class groups (a class of a school, grade and shift) and, below,
// the registered candidates placed in the current group, edited together and written
// back in one transaction.
class TFormCadastroEnturmacao : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroEnturmacao(QWidget* parent = nullptr);

    // Opens the registrations, the class groups with their lines and the four lists the
    // groups name; closes the same.
    void ativabanco() override;
    void desativabanco() override;

    ui::DBLookupComboBox* dbturmas;
    ui::DBLookupComboBox* dbescola;
    ui::DBLookupComboBox* dbserie;
    ui::DBLookupComboBox* dbturno;
    QPushButton* SpeedButton1;
    QPushButton* bntfiltrar;
    ui::DBGrid* DBGrid2;
    ui::DBLookupComboBox* dbnomealuno;
    QLabel* lb_idade;
    QLabel* lblaviso; // where a pupil placed in other groups too is told
    ui::DBGrid* dbgrid_enturma;
    QPushButton* bntnovo_1;
    QPushButton* bntcancelar_1;
    QPushButton* bntexcluir_1;
    QPushButton* bntgravar_1;
    QPushButton* bntimprimir;
    QLabel* DBText1; // "Total Geral ": the lines of the current group
    QPushButton* btfiltragem;
    QRadioButton* radionome;

public slots:
    void SpeedButton1Click();
    void bntfiltrarClick();
    void btfiltragemClick();
    void bntimprimirClick();
    void EditbuscaChange(const QString& text) override;

protected:
    bool canSave() override;
    QString deleteQuestion() override;
    void afterShow() override;

private:
    void buildPupilRow();
    void buildLineExtras();
    void showTotal();
    // After a pupil is chosen: the same pupil twice in a group is refused; one placed in
    // other groups too is pointed out.
    void pupilChosen();
    QString groupName(qint64 id) const;
    // The pupil search belongs to the group it was typed for: another group, or the
    // class list printed, starts with every pupil shown.
    void liftPupilSearch();

    db::RecordHandle m_searchedGroup;

    QPointer<TFormCadastroTurmas> m_classes;
};
