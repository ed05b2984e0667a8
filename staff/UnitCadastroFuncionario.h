#pragma once

#include "registers/RegisterForm.h"

namespace ui {
class DBImage;
}

// One record per member of the department's staff: documents, job, parents and a photo.
// Only users above level 5 delete; the record keeps the login of its last writer.
class TFormCadastroFuncionario : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroFuncionario(QWidget* parent = nullptr);

    ui::DBEdit* dbmatricula;
    ui::DBEdit* dbusuario;
    ui::DBEdit* dbnome;
    ui::DBEdit* dbcpf;
    ui::DBImage* dbfoto;
    QPushButton* bntfoto;
    QPushButton* BitBtn1;

public slots:
    void bntfotoClick();

protected:
    bool canDelete() override;
};
