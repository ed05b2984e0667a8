#include "DBLookupComboBox.h"

#include "ClientDataSet.h"
#include "FieldLink.h"

namespace ui {

DBLookupComboBox::DBLookupComboBox(const QString& objectName, QWidget* parent)
    : QComboBox(parent)
    , m_link(new FieldLink(this))
{
    setObjectName(objectName);
    connect(m_link, &FieldLink::refreshNeeded, this, &DBLookupComboBox::refresh);
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::chosen);
}

void DBLookupComboBox::bind(db::DataSource* source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
}

void DBLookupComboBox::setAutoEdit(bool on)
{
    m_link->setAutoEdit(on);
    refresh();
}

void DBLookupComboBox::setListSource(db::ClientDataSet* list, const QString& keyField, const QString& listField)
{
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    connect(list, &db::ClientDataSet::layoutChanged, this, &DBLookupComboBox::reload);
    reload();
}

void DBLookupComboBox::reload()
{
    m_settingText = true;
    clear();
    if (m_list && m_list->isActive()) {
        const int key = m_list->fieldIndex(m_keyField);
        const int name = m_list->fieldIndex(m_listField);
        for (int row = 0; row < m_list->recordCount(); ++row) {
            const db::Value id = m_list->valueAt(row, key);
            addItem(db::ClientDataSet::displayText(m_list->fields()[static_cast<size_t>(name)],
                                                   m_list->valueAt(row, name)),
                    QVariant::fromValue(db::ClientDataSet::displayText(m_list->fields()[static_cast<size_t>(key)], id)));
        }
    }
    m_settingText = false;
    refresh();
}

void DBLookupComboBox::refresh()
{
    m_settingText = true;
    setCurrentIndex(findData(m_link->displayText()));
    setEnabled(m_link->editable() || !m_link->dataSet());
    m_settingText = false;
}

void DBLookupComboBox::chosen(int index)
{
    if (m_settingText || index < 0)
        return;
    if (!m_link->writeText(itemData(index).toString()))
        refresh();
}

} // namespace ui
