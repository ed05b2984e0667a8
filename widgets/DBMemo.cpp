#include "DBMemo.h"

#include "FieldLink.h"

namespace ui {

DBMemo::DBMemo(const QString& objectName, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_link(new FieldLink(this))
{
    setObjectName(objectName);
    connect(m_link, &FieldLink::refreshNeeded, this, &DBMemo::refresh);
    connect(m_link, &FieldLink::flushNeeded, this, &DBMemo::flush);
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::userEdited);
}

void DBMemo::bind(db::DataSource* source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
}

void DBMemo::setAutoEdit(bool on)
{
    m_link->setAutoEdit(on);
    refresh();
}

void DBMemo::refresh()
{
    db::ClientDataSet* data = m_link->dataSet();
    if (m_dirty && data && data->state() != db::ClientDataSet::State::Browse)
        return;
    m_settingText = true;
    setPlainText(m_link->displayText());
    setReadOnly(!m_link->editable());
    m_settingText = false;
    m_dirty = false;
}

void DBMemo::userEdited()
{
    if (m_settingText)
        return;
    m_dirty = true;
    if (!m_link->beginEdit()) {
        m_dirty = false;
        refresh();
        return;
    }
    if (m_upperCase) {
        const QString text = toPlainText();
        if (text != text.toUpper()) {
            QTextCursor cursor = textCursor();
            const int position = cursor.position();
            m_settingText = true;
            setPlainText(text.toUpper());
            cursor.setPosition(position);
            setTextCursor(cursor);
            m_settingText = false;
        }
    }
}

void DBMemo::flush()
{
    if (!m_dirty)
        return;
    const QString text = toPlainText();
    if (m_link->write(text.isEmpty() ? db::Value() : db::Value(text)))
        m_dirty = false;
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    flush();
    QPlainTextEdit::focusOutEvent(event);
}

} // namespace ui
