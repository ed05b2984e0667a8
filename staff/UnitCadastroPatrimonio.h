#pragma once

#include "registers/RegisterForm.h"

// The asset inventory (PATRIMONIO). The screen lives from its first opening to the end
// of the program, keeping its row, search and filter between openings.
class TFormCadastroPatrimonio : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroPatrimonio(QWidget* parent = nullptr);

    ui::DBEdit* dbnumpatrimonio;
    ui::DBEdit* dbdata;
    ui::DBEdit* dbsetor;
    ui::DBEdit* dbestado;
    ui::DBEdit* dbdescricao;
    ui::DBEdit* dbqtd;
};
