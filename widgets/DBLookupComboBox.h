#pragma once

#include "widgets/DataControl.h"

#include <QComboBox>

namespace db {
class ClientDataSet;
}

namespace ui {

// A drop-down of another dataset's rows: it shows their `listField` (a name) and stores
// the chosen row's `keyField` (an id) in the bound field.
class DBLookupComboBox : public QComboBox, public DataControl {
    Q_OBJECT

public:
    DBLookupComboBox(const QString& objectName, QWidget* parent = nullptr);

    void setListSource(db::ClientDataSet* list, const QString& keyField, const QString& listField);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reads the list's rows into the box; a hidden box waits until it shows, so a large
    // list changing often (a search typed elsewhere) costs nothing while nobody sees it.
    void reload();
    void showField() override;
    void chosen(int index);

    db::ClientDataSet* m_list = nullptr;
    QString m_keyField;
    QString m_listField;
    bool m_stale = false;
};

} // namespace ui
