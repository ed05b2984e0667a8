/*
 * Binds a check box to a field that holds text: the checked and unchecked texts are written on
 * toggle, and the field's text is compared with the checked text to show it.
 */
#include "widgets/DBCheckBox.h"

#include "widgets/FieldLink.h"

namespace ui {

DBCheckBox::DBCheckBox(const QString& objectName, const QString& caption, const QString& checkedValue,
                       const QString& uncheckedValue, QWidget* parent)
    : QCheckBox(caption, parent)
    , DataControl(this)
    , m_checkedValue(checkedValue)
    , m_uncheckedValue(uncheckedValue)
{
    setObjectName(objectName);
    connect(this, &QCheckBox::toggled, this,
            [this](bool checked) { choose(checked ? m_checkedValue : m_uncheckedValue); });
}

void DBCheckBox::showField()
{
    setChecked(link()->displayText() == m_checkedValue);
    // With no dataset bound the box stays enabled; once bound, it follows whether the field can be
    // edited.
    setEnabled(link()->editable() || !link()->dataSet());
}

} // namespace ui
