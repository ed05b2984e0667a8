#include "DBComboBox.h"

#include "FieldLink.h"

#include <QLineEdit>

namespace ui {

DBComboBox::DBComboBox(const QString& objectName, const QStringList& items, bool acceptsTyping, QWidget* parent)
    : QComboBox(parent)
    , m_link(new FieldLink(this))
{
    setObjectName(objectName);
    addItems(items);
    setEditable(acceptsTyping);
    if (acceptsTyping)
        setInsertPolicy(QComboBox::NoInsert);
    setCurrentIndex(-1);
    connect(m_link, &FieldLink::refreshNeeded, this, &DBComboBox::refresh);
    connect(m_link, &FieldLink::flushNeeded, this, &DBComboBox::handOverTyped);
    connect(this, &QComboBox::textActivated, this, &DBComboBox::chosen);
}

void DBComboBox::handOverTyped()
{
    if (isEditable() && lineEdit() && lineEdit()->isModified()) {
        lineEdit()->setModified(false);
        chosen(currentText());
    }
}

void DBComboBox::bind(db::DataSource* source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
}

void DBComboBox::setAutoEdit(bool on)
{
    m_link->setAutoEdit(on);
    refresh();
}

void DBComboBox::refresh()
{
    m_settingText = true;
    const QString value = m_link->displayText();
    const int index = findText(value, Qt::MatchExactly);
    if (isEditable())
        setEditText(value);
    else
        setCurrentIndex(index);
    setEnabled(m_link->editable() || !m_link->dataSet());
    m_settingText = false;
}

void DBComboBox::chosen(const QString& text)
{
    if (m_settingText)
        return;
    const QString value = m_upperCase ? text.toUpper() : text;
    if (!m_link->write(value.isEmpty() ? db::Value() : db::Value(value)))
        refresh();
}

void DBComboBox::focusOutEvent(QFocusEvent* event)
{
    handOverTyped();
    QComboBox::focusOutEvent(event);
}

} // namespace ui
