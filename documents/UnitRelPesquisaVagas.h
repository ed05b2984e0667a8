#pragma once

#include "report/ReportForm.h"

// The list of the vacancy rows the vacancy register shows, in its order.
class TRelPesquisaVagas : public report::ReportForm {
    Q_OBJECT

public:
    explicit TRelPesquisaVagas(QObject* parent = nullptr);
};
