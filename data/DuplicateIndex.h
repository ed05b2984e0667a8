#pragma once

#include "data/DuplicateFields.h"
#include "data/dataset/RecordHandle.h"

#include <QDate>
#include <QMultiHash>
#include <QObject>
#include <QString>

#include <vector>

namespace db {
class ClientDataSet;
}

// Finds the rows of a client dataset that may be the same child as the one being saved:
// same CPF digits, or same name and birth date (see DuplicateKeys). Every row counts,
// whatever the filter. Built on the first question, and kept current from then on as
// rows are posted, deleted or reloaded, so a question costs a hash look-up however many
// rows the dataset holds; reading the rows again rebuilds it on the next question.
class DuplicateIndex : public QObject {
    Q_OBJECT

public:
    DuplicateIndex(db::ClientDataSet* rows, DuplicateFields fields, QObject* parent = nullptr);

    // Up to `limit` rows that match: those sharing the CPF first.
    std::vector<db::RecordHandle> matches(const QString& cpf, const QString& name, const QDate& birth, size_t limit);
    // Reads every row now (the next question would otherwise).
    void rebuild();
    const DuplicateFields& fields() const { return m_fields; }

private:
    struct Keys {
        QString cpf = {};
        QString name = {};
    };
    Keys keysOf(db::RecordHandle record) const;
    void add(db::RecordHandle record);
    void recordStored(db::RecordHandle record);

    db::ClientDataSet* m_rows;
    DuplicateFields m_fields;
    int m_cpf = -1;
    int m_name = -1;
    int m_birth = -1;
    // By the hash of a key: a look-up reads the few rows found and compares the keys
    // themselves, so neither a collision nor a row edited since it was indexed matches.
    QMultiHash<size_t, db::RecordHandle> m_byCpf;
    QMultiHash<size_t, db::RecordHandle> m_byName;
    bool m_built = false;
};
