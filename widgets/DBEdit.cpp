#include "DBEdit.h"

#include "Dialogs.h"
#include "FieldLink.h"

#include <QApplication>

namespace ui {

namespace {

constexpr char kDiscardsTyping[] = "discardsTyping";

} // namespace

void discardsTyping(QWidget* control)
{
    control->setProperty(kDiscardsTyping, true);
}

DBEdit::DBEdit(const QString& objectName, QWidget* parent)
    : MaskedEdit(objectName, parent)
    , m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refreshNeeded, this, &DBEdit::refresh);
    connect(m_link, &FieldLink::flushNeeded, this, &DBEdit::flush);
    connect(this, &QLineEdit::textEdited, this, &DBEdit::userEdited);
}

void DBEdit::bind(db::DataSource* source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
    const db::Field* field = m_link->field();
    if (field && !field->editMask.isEmpty() && !hasEditMask())
        setEditMask(field->editMask);
    refresh();
}

void DBEdit::setAutoEdit(bool on)
{
    m_link->setAutoEdit(on);
    refresh();
}

void DBEdit::setEditMask(const QString& declared)
{
    m_settingText = true;
    MaskedEdit::setEditMask(declared);
    m_settingText = false;
    refresh();
}

void DBEdit::refresh()
{
    db::ClientDataSet* data = m_link->dataSet();
    if (m_dirty && data && data->state() != db::ClientDataSet::State::Browse)
        return; // keep what the clerk is typing until it is handed over
    m_settingText = true;
    setText(m_link->displayText());
    m_settingText = false;
    m_dirty = false;
    setReadOnly(!m_link->editable());
}

void DBEdit::userEdited(const QString& typed)
{
    if (m_settingText)
        return;
    m_dirty = true;
    if (!m_link->beginEdit()) {
        m_dirty = false;
        refresh();
        return;
    }
    if (m_upperCase && typed != typed.toUpper()) {
        const int cursor = cursorPosition();
        m_settingText = true;
        setText(typed.toUpper());
        setCursorPosition(cursor);
        m_settingText = false;
    }
    m_dirty = true;
}

bool DBEdit::flush()
{
    if (!m_dirty)
        return true;
    if (isIncomplete()) {
        // A half-typed phone or date would be stored and never found again.
        Dialogs::current().information(QStringLiteral("O campo %1 está incompleto: %2\nComplete-o ou apague-o.")
                                           .arg(m_link->fieldName(), displayText()));
        return false;
    }
    // Nothing typed leaves the field unset, as an empty box does in the registers.
    const bool written = isBlank() ? m_link->write(db::Value()) : m_link->writeText(maskedText());
    if (!written)
        return false;
    m_dirty = false;
    return true;
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    // The focus has already moved on when the edit hears that it lost it.
    const QWidget* next = QApplication::focusWidget();
    const bool discarding = next && next->property(kDiscardsTyping).toBool();
    if (!discarding && !flush())
        setFocus(); // refused: the clerk corrects it here
    QLineEdit::focusOutEvent(event);
}

} // namespace ui
