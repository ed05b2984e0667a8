#include "widgets/DBEdit.h"

#include "common/Dialogs.h"
#include "common/UFuncoes.h"
#include "data/dataset/ClientDataSet.h"
#include "widgets/FieldLink.h"

namespace ui {

DBEdit::DBEdit(const QString& objectName, QWidget* parent)
    : MaskedEdit(objectName, parent)
    , DataControl(this)
{
    connect(this, &QLineEdit::textEdited, this, &DBEdit::userEdited);
}

void DBEdit::fieldBound()
{
    const db::Field* field = link()->field();
    if (field && !field->editMask.isEmpty() && !hasEditMask())
        setEditMask(field->editMask);
}

void DBEdit::setEditMask(const QString& declared)
{
    programSets([&] { MaskedEdit::setEditMask(declared); });
    refresh();
}

void DBEdit::showField()
{
    setText(link()->displayText());
    setReadOnly(!link()->editable());
}

void DBEdit::userEdited()
{
    if (startTyping())
        keepCased(this);
}

void DBEdit::clean()
{
    // Also a text stored before: whatever the row will keep passes through the clean-up.
    const QString cleaned = TextoLimpo(text());
    const db::ClientDataSet* rows = link()->dataSet();
    if (cleaned == text() || !rows || !rows->isEditing() || !startTyping())
        return;
    programSets([&] { setText(cleaned); });
}

bool DBEdit::flush()
{
    if (m_cleanedOnExit)
        clean();
    if (!hasTyped())
        return true;
    if (isIncomplete()) {
        // A half-typed phone or date would be stored and never found again.
        Dialogs::current().information(QStringLiteral("O campo %1 está incompleto: %2\nComplete-o ou apague-o.")
                                           .arg(link()->caption(), displayText()));
        return false;
    }
    // Nothing typed leaves the field unset, as an empty box does in the registers.
    const bool written = isBlank() ? link()->write(db::Value()) : link()->writeText(maskedText());
    if (!written)
        return false;
    typingHandedOver();
    return true;
}

} // namespace ui
