#pragma once

#include "report/ReportForm.h"

namespace db {
class ClientDataSet;
}

// The public waiting list: per school, grade and shift, each waiting request's place in
// the queue, the child's initials, the attendance date and the request's code. Names
// and documents are left out: the order may be published, the children may not be
// identified. Places count every request the screen holds; the requests' filter only
// chooses which of them are printed.
class TRelFilaEspera : public report::ReportForm {
    Q_OBJECT

public:
    explicit TRelFilaEspera(QObject* parent = nullptr);

    // "MARIA DA SILVA OLIVEIRA" -> "M. S. O.": the joining words of a name are left out.
    static QString initials(const QString& name);

private:
    db::ClientDataSet* m_places;
};
