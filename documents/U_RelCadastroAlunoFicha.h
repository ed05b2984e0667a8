#pragma once

#include "report/ReportForm.h"

// The one-page summary of the current annual registration.
class TRelCadastroAlunoFicha : public report::ReportForm {
    Q_OBJECT

public:
    explicit TRelCadastroAlunoFicha(QObject* parent = nullptr);
};
