/*
 * Binds a combo box to a text field. The field's text is shown as edit text when typing is
 * allowed, and otherwise as the matching item. A pick from the list is written at once through
 * choose. Typed text is written in flush. A closed list can add the current row's stored value as
 * a temporary item and swaps it when the row changes.
 */
#include "widgets/DBComboBox.h"

#include "widgets/FieldLink.h"

#include <QLineEdit>

namespace ui {

DBComboBox::DBComboBox(const QString& objectName, const QStringList& items, bool acceptsTyping, QWidget* parent)
    : QComboBox(parent)
    , DataControl(this)
{
    setObjectName(objectName);
    addItems(items);
    setEditable(acceptsTyping);
    if (acceptsTyping) {
        // NoInsert keeps typed text out of the item list.
        setInsertPolicy(QComboBox::NoInsert);
        connect(lineEdit(), &QLineEdit::textEdited, this, &DBComboBox::userEdited);
    }
    setCurrentIndex(-1);
    connect(this, &QComboBox::textActivated, this, &DBComboBox::chosen);
}

void DBComboBox::showField()
{
    const QString value = link()->displayText();
    if (isEditable()) {
        setEditText(value);
    } else {
        // The stored value is offered before findText, so a value outside the list finds its added
        // item.
        offerStoredValue(value);
        setCurrentIndex(findText(value, Qt::MatchExactly));
    }
    setEnabled(link()->editable() || !link()->dataSet());
}

void DBComboBox::offerStoredValue(const QString& value)
{
    if (!m_offersStoredValue)
        return;
    // Example: items A and B, row value C adds C at index 2. When the next row holds A, C is
    // removed and m_storedItem goes back to -1.
    if (m_storedItem >= 0 && itemText(m_storedItem) != value) {
        removeItem(m_storedItem);
        m_storedItem = -1;
    }
    if (!value.isEmpty() && findText(value, Qt::MatchExactly) < 0) {
        addItem(value);
        m_storedItem = count() - 1;
    }
}

void DBComboBox::userEdited()
{
    if (startTyping())
        keepCased(lineEdit());
}

void DBComboBox::chosen(const QString& text)
{
    typingHandedOver();
    choose(cased(text));
}

bool DBComboBox::flush()
{
    // The box's own mark of text not put there by the program counts as typing too.
    const bool modified = isEditable() && lineEdit()->isModified();
    if (!hasTyped() && !modified)
        return true;
    const QString typed = cased(currentText());
    // An empty text writes an unset value, not an empty string.
    if (!link()->write(typed.isEmpty() ? db::Value() : db::Value(typed)))
        return false; // the typed text stays for the clerk to correct
    typingHandedOver();
    // Clearing the mark stops the next flush from writing the same text again.
    if (modified)
        lineEdit()->setModified(false);
    return true;
}

} // namespace ui
