#pragma once

#include "registers/RegisterForm.h"

namespace ui {
class DBImage;
}

// The staff records as the staff register shows them, photo included, to look up and
// never to change: a list searched by name and the selected person's record.
class TFormPesquisaFuncionario : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormPesquisaFuncionario(QWidget* parent = nullptr);

    ui::DBImage* dbfoto;
    QPushButton* BitBtn1;

protected:
    void afterShow() override;
};
