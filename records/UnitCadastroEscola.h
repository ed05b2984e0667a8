#pragma once

#include "registers/RegisterForm.h"

class QLabel;

// The schools (ESCOLA): the source of school names for class enrolment and attendance.
class TFormCadastroEscola : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroEscola(QWidget* parent = nullptr);

    ui::DBEdit* dbnome;
    QLabel* lblescolaqtd;
    QLabel* pnlnomeescola;

public slots:
    void EditbuscaChange(const QString& text) override;
    void DBGrid1CellClick();

protected:
    void afterShow() override;
};
