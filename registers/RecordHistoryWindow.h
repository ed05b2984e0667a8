#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace db {
class ClientDataSet;
class Connection;
class DataSource;
} // namespace db
namespace ui {
class DBGrid;
}

// "Histórico": who changed a record, when, from which workstation and what, newest
// first, with a button that prints it. Read from the database when it opens.
class RecordHistoryWindow : public QDialog {
    Q_OBJECT

public:
    // `table` is an audited table and `key` the record's key value; `subject` names the
    // record for the clerk, e.g. "Encaminhamento nº 15: ANA LIMA".
    RecordHistoryWindow(db::Connection& connection, const QString& table, const QString& key, const QString& subject,
                        QWidget* parent = nullptr);

    // Shows the history of the current row of `rows`, a dataset over an audited table,
    // and returns when the clerk closes it. `nameField` names the record besides its key.
    static void showCurrent(db::ClientDataSet* rows, const QString& caption, const QString& nameField, QWidget* parent);

    QLabel* lblregistro;
    ui::DBGrid* dbhistorico;
    QPushButton* bntimprimir;
    QPushButton* bntfechar;

private:
    void print();

    db::ClientDataSet* m_rows;
    db::DataSource* m_source;
    QString m_subject;
};
