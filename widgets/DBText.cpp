/*
 * Shows a bound field's display text in a label, set again on each refresh.
 */
#include "widgets/DBText.h"

#include "widgets/FieldLink.h"

namespace ui {

DBText::DBText(const QString& objectName, QWidget* parent)
    : QLabel(parent)
    , DataControl(this)
{
    setObjectName(objectName);
}

void DBText::showField()
{
    setText(link()->displayText());
}

} // namespace ui
