#pragma once

#include "report/ReportForm.h"

// The declaration that the wanted school has no vacancy, from the current request.
class TRelDeclaracaoVaga : public report::ReportForm {
    Q_OBJECT

public:
    explicit TRelDeclaracaoVaga(QObject* parent = nullptr);
};
