/*
 * Declares the grades register form, exposing its name box as dbnome.
 */
#pragma once

#include "registers/RegisterForm.h"

// The grades (SERIE).
class TFormCadastroSerie : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroSerie(QWidget* parent = nullptr);

    ui::DBEdit* dbnome;
};
