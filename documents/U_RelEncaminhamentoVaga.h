#pragma once

#include "report/ReportForm.h"

// The referral of a child to a school for enrolment, from the current request.
class TRelEncaminhamento : public report::ReportForm {
    Q_OBJECT

public:
    explicit TRelEncaminhamento(QObject* parent = nullptr);
};
