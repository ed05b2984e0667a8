#pragma once

#include <QComboBox>

namespace db {
class ClientDataSet;
class DataSource;
}

namespace ui {

class FieldLink;

// A drop-down of another dataset's rows: it shows their `listField` (a name) and stores
// the chosen row's `keyField` (an id) in the bound field.
class DBLookupComboBox : public QComboBox {
    Q_OBJECT

public:
    DBLookupComboBox(const QString& objectName, QWidget* parent = nullptr);

    void bind(db::DataSource* source, const QString& fieldName);
    void setListSource(db::ClientDataSet* list, const QString& keyField, const QString& listField);
    void setAutoEdit(bool on);
    FieldLink* link() const { return m_link; }

private:
    void reload();
    void refresh();
    void chosen(int index);

    FieldLink* m_link;
    db::ClientDataSet* m_list = nullptr;
    QString m_keyField;
    QString m_listField;
    bool m_settingText = false;
};

} // namespace ui
