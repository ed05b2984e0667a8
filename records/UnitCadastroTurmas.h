#pragma once

#include "registers/RegisterForm.h"

// The class names (TURMAS) that class enrolment offers.
class TFormCadastroTurmas : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroTurmas(QWidget* parent = nullptr);

    ui::DBEdit* dbnome;
};
