#pragma once

#include "report/ReportForm.h"

namespace db {
class ClientDataSet;
}

// The printed change history of one record: a line per column each action touched,
// newest action first, under the letterhead and the record's name.
class TRelHistorico : public report::ReportForm {
    Q_OBJECT

public:
    // `rows` is a record history dataset (history::openRecordHistory); `subject` names
    // the record, e.g. "Encaminhamento nº 15: ANA LIMA".
    TRelHistorico(db::ClientDataSet* rows, const QString& subject, QObject* parent = nullptr);
};
