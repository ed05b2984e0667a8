#pragma once

#include "report/ReportForm.h"

// The list of the annual registrations the registration search shows, in its order.
class TRelPesquisaCadastroEscolar : public report::ReportForm {
    Q_OBJECT

public:
    explicit TRelPesquisaCadastroEscolar(QObject* parent = nullptr);
};
