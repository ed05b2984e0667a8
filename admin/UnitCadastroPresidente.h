#pragma once

#include "registers/RegisterForm.h"

namespace ui {
class DBText;
}

// The registration commission's chair, whose first record signs the documents.
class TFormCadastroPresidente : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroPresidente(QWidget* parent = nullptr);

    ui::DBText* DBText1;
    ui::DBEdit* dbnome;
    ui::DBEdit* db_cidade;
    ui::DBEdit* dbdatavigente;
    ui::DBEdit* dbanovigente;
    ui::DBEdit* dbresptransp;

protected:
};
