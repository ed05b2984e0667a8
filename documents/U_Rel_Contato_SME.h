#pragma once

#include "report/ReportForm.h"

// A page of fifteen identical contact cards of the department for the current staff
// record: name, job and telephone on the department's card artwork.
class TFrm_Rel_Contato_SME : public report::ReportForm {
    Q_OBJECT

public:
    explicit TFrm_Rel_Contato_SME(QObject* parent = nullptr);
};
