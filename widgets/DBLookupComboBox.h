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

private:
    void reload();
    void showField() override;
    void chosen(int index);

    db::ClientDataSet* m_list = nullptr;
    QString m_keyField;
    QString m_listField;
};

} // namespace ui
