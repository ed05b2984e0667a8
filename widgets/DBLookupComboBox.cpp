/*
 * Fills a combo box from another dataset's rows and writes the chosen row's key text into the
 * bound field. setListSource attaches the list and reloads on each of its layoutChanged signals; a
 * hidden box only marks itself stale and reloads when it next shows. Each item shows the list
 * field's display text and carries the key field's display text, which showField matches against
 * the bound field.
 */
#include "widgets/DBLookupComboBox.h"

#include "data/dataset/ClientDataSet.h"
#include "widgets/FieldLink.h"

namespace ui {

DBLookupComboBox::DBLookupComboBox(const QString& objectName, QWidget* parent)
    : QComboBox(parent)
    , DataControl(this)
{
    setObjectName(objectName);
    // activated fires only on the clerk's pick, not on the setCurrentIndex in showField, so the
    // program's selection never reaches choose.
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::chosen);
}

void DBLookupComboBox::setListSource(db::ClientDataSet* list, const QString& keyField, const QString& listField)
{
    // The old list's connections go first, so a replaced list no longer triggers reload.
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    connect(list, &db::ClientDataSet::layoutChanged, this, &DBLookupComboBox::reload);
    reload();
}

void DBLookupComboBox::showEvent(QShowEvent* event)
{
    if (m_stale)
        reload();
    QComboBox::showEvent(event);
}

void DBLookupComboBox::reload()
{
    m_stale = !isVisible();
    if (m_stale)
        return;
    programSets([this] {
        clear();
        if (!m_list || !m_list->isActive())
            return;
        const int key = m_list->fieldIndex(m_keyField);
        const int name = m_list->fieldIndex(m_listField);
        for (int row = 0; row < m_list->recordCount(); ++row) {
            const db::Value id = m_list->valueAt(row, key);
            addItem(
                db::ClientDataSet::displayText(m_list->fields()[static_cast<size_t>(name)], m_list->valueAt(row, name)),
                QVariant::fromValue(db::ClientDataSet::displayText(m_list->fields()[static_cast<size_t>(key)], id)));
        }
    });
    // The items were all replaced, so refresh selects the one matching the field again.
    refresh();
}

void DBLookupComboBox::showField()
{
    // findData gives -1 when no item carries the field's text, which leaves the box with nothing
    // selected.
    setCurrentIndex(findData(link()->displayText()));
    setEnabled(link()->editable() || !link()->dataSet());
}

void DBLookupComboBox::chosen(int index)
{
    if (index >= 0)
        choose(itemData(index).toString());
}

} // namespace ui
