#pragma once

#include "registers/RegisterForm.h"

// The school calendar: the one CAD_ESCOLAR_CRON record with the enrolment periods,
// edited in place.
class TFormCadastroCronogramaEscolar : public RegisterForm {
    Q_OBJECT

public:
    explicit TFormCadastroCronogramaEscolar(QWidget* parent = nullptr);

    ui::DBEdit* db_data_i_ed_i;
    ui::DBEdit* db_data_f_ed_i;
    ui::DBEdit* db_data_i_e_f;
    ui::DBEdit* db_data_f_e_f;
    ui::DBEdit* db_data_i_cad;
    ui::DBEdit* db_data_f_cad;

    void ativabtn() override;

public slots:
    void bnteditarClick() override;
};
