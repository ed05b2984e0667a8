#pragma once

#include "report/ReportForm.h"

// The receipt given to the guardian who registered a request.
class TRelComprovanteCadastro : public report::ReportForm {
    Q_OBJECT

public:
    explicit TRelComprovanteCadastro(QObject* parent = nullptr);
};
