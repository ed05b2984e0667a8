#pragma once

#include "report/ReportForm.h"

// The attendance sheet: the rows of the month sheet that is current in the attendance
// register, one line each with the staff member, job, workplace and the month's counts.
class TFormRHFreqRelatorio : public report::ReportForm {
    Q_OBJECT

public:
    explicit TFormRHFreqRelatorio(QObject* parent = nullptr);
};
