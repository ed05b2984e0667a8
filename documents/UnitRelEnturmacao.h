#pragma once

#include "report/ReportForm.h"

// The class list: the students placed in the class group that is current in class
// enrolment, under the group's school, class, grade and shift.
class TRelEnturmacao : public report::ReportForm {
    Q_OBJECT

public:
    explicit TRelEnturmacao(QObject* parent = nullptr);
};
