#pragma once

#include "report/ReportForm.h"

// The one-page authorisation for a pupil to ride the school bus: the current
// authorisation, signed by the transport official named on the chair's record.
class TRelAutorizacaoTransporte : public report::ReportForm {
    Q_OBJECT

public:
    explicit TRelAutorizacaoTransporte(QObject* parent = nullptr);
};
