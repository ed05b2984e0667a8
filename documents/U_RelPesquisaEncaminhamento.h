#pragma once

#include "report/ReportForm.h"

// The list of the requests a search screen shows, in its order.
class TRelPesquisaEncaminhamento : public report::ReportForm {
    Q_OBJECT

public:
    explicit TRelPesquisaEncaminhamento(QObject* parent = nullptr);
};
