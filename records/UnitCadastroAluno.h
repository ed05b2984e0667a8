#pragma once

#include "registers/RegisterForm.h"

class QMenuBar;

namespace ui {
class DBImage;
class DBNavigator;
class DBText;
class MaskedEdit;
} // namespace ui

// The general record of each student: identity, birth certificate, documents, address,
// the mother's data and a photo, on four tabs beside the student list.
class TFormCadastroAluno : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroAluno(QWidget* parent = nullptr);

    ui::DBText* DBText1;
    ui::DBEdit* dbnome;
    ui::DBEdit* dbalunocontato;
    ui::DBEdit* dbdatanasc;
    ui::DBImage* dbfoto;
    QPushButton* bntfoto;
    QLabel* lb_idade;
    ui::DBGrid* dbgrid_aluno;
    QLineEdit* edtbuscamae;
    QLineEdit* edt_obs;
    ui::MaskedEdit* edtbusca_contato;
    ui::DBNavigator* DBNavigator1;
    QMenuBar* MainMenu1;

public slots:
    void bntfotoClick();
    void CadastramentoEscolar1Click();
    void EditbuscaChange(const QString& text) override;

protected:
    bool canDelete() override;
    void afterShow() override;
    void onClosed() override;
    void ativabtn() override;
    void desativabtn() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildSearchBar();
    void buildMenu();
    // Each box's search replaces the others': their text no longer holds, so it goes.
    void emptyOtherBoxes(QLineEdit* box);
};
