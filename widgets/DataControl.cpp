#include "widgets/DataControl.h"

#include "widgets/FieldLink.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ui {

namespace {

constexpr char kDiscardsTyping[] = "discardsTyping";

} // namespace

void discardsTyping(QWidget* control)
{
    control->setProperty(kDiscardsTyping, true);
}

DataControl::DataControl(QWidget* control)
    : m_control(control)
    , m_link(std::make_unique<FieldLink>(control))
{
    // The link dies with this part of the control, before the widget, so nothing it
    // hears reaches a control half taken down.
    QObject::connect(m_link.get(), &FieldLink::refreshNeeded, m_link.get(), [this] { refresh(); });
    QObject::connect(m_link.get(), &FieldLink::flushNeeded, m_link.get(), [this] { flush(); });
    QObject::connect(m_link.get(), &FieldLink::controlLeft, m_link.get(), [this] { left(); });
}

DataControl::~DataControl() = default;

void DataControl::bind(db::DataSource* source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
    fieldBound();
}

void DataControl::setAutoEdit(bool on)
{
    m_link->setAutoEdit(on);
    refresh();
}

void DataControl::refresh()
{
    db::ClientDataSet* data = m_link->dataSet();
    if (m_typed && data && data->isEditing())
        return; // keep what the clerk is typing until it is handed over
    m_typed = false;
    programSets([this] { showField(); });
}

bool DataControl::startTyping()
{
    if (m_programSets)
        return false;
    // Marked before the edit starts: the dataset's new state shows the field again, and
    // that must not wipe out the keystroke that started it.
    m_typed = true;
    if (!m_link->beginEdit()) {
        m_typed = false;
        refresh();
        return false;
    }
    return true;
}

void DataControl::choose(const QString& value)
{
    choose(value.isEmpty() ? db::Value() : db::Value(value));
}

void DataControl::choose(const db::Value& value)
{
    if (m_programSets)
        return;
    if (!m_link->write(value))
        refresh();
}

void DataControl::keepCased(QLineEdit* box)
{
    const QString typed = box->text();
    if (cased(typed) == typed)
        return;
    const int cursor = box->cursorPosition();
    programSets([&] {
        box->setText(cased(typed));
        box->setCursorPosition(cursor);
    });
}

void DataControl::keepCased(QPlainTextEdit* box)
{
    const QString typed = box->toPlainText();
    if (cased(typed) == typed)
        return;
    QTextCursor cursor = box->textCursor();
    const int position = cursor.position();
    programSets([&] {
        box->setPlainText(cased(typed));
        cursor.setPosition(position);
        box->setTextCursor(cursor);
    });
}

void DataControl::left()
{
    // The focus has already moved on when the control hears that it lost it.
    const QWidget* next = QApplication::focusWidget();
    if (next && next->property(kDiscardsTyping).toBool())
        return;
    if (!flush())
        m_control->setFocus(); // refused: the clerk corrects it here
}

} // namespace ui
