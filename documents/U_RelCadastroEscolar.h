#pragma once

#include "report/ReportForm.h"

// The registration form of the current annual registration, with the receipt that the
// family tears off and keeps.
class TRelFichaEscolar : public report::ReportForm {
    Q_OBJECT

public:
    explicit TRelFichaEscolar(QObject* parent = nullptr);
};
