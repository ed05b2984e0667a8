/*
 * Binds a plain-text editor to a field: each edit starts typing and is recased, and flush writes
 * the text once the typing is handed over.
 */
#include "widgets/DBMemo.h"

#include "widgets/FieldLink.h"

namespace ui {

DBMemo::DBMemo(const QString& objectName, QWidget* parent)
    : QPlainTextEdit(parent)
    , DataControl(this)
{
    setObjectName(objectName);
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::userEdited);
}

void DBMemo::showField()
{
    setPlainText(link()->displayText());
    setReadOnly(!link()->editable());
}

void DBMemo::userEdited()
{
    if (startTyping())
        keepCased(this);
}

bool DBMemo::flush()
{
    if (!hasTyped())
        return true;
    const QString text = toPlainText();
    // An empty text writes a null value; when the field refuses, the typing stays pending.
    if (!link()->write(text.isEmpty() ? db::Value() : db::Value(text)))
        return false;
    typingHandedOver();
    return true;
}

} // namespace ui
