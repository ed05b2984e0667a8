#pragma once

#include "report/ReportForm.h"

// The waiting-list sheet of the current request.
class TRelProcuraVaga : public report::ReportForm {
    Q_OBJECT

public:
    explicit TRelProcuraVaga(QObject* parent = nullptr);
};
