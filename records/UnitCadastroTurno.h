/*
 * Declares the shifts register form, exposing its name box as dbnome.
 */
#pragma once

#include "registers/RegisterForm.h"

// The shifts (TURNO).
class TFormCadastroTurno : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroTurno(QWidget* parent = nullptr);

    ui::DBEdit* dbnome;
};
