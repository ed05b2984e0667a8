#pragma once

#include "report/ReportForm.h"

// The checklist of the documents a family brings to enrolment: twelve copies on a page,
// to be cut apart and handed out.
class TRelDocMatricula : public report::ReportForm {
    Q_OBJECT

public:
    explicit TRelDocMatricula(QObject* parent = nullptr);
};
