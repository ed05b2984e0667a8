/*
 * Builds one radio button per item in a vertical layout, its id the index of its value in
 * m_values, and writes that value when the clerk checks it. showField checks the button whose
 * value equals the field's display text, or unchecks all.
 */
#include "widgets/DBRadioGroup.h"

#include "widgets/FieldLink.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui {

DBRadioGroup::DBRadioGroup(const QString& objectName, const QString& caption, const QStringList& items,
                           const QStringList& values, QWidget* parent)
    : QGroupBox(caption, parent)
    , DataControl(this)
    , m_buttons(new QButtonGroup(this))
    , m_values(values.isEmpty() ? items : values)
{
    Q_ASSERT(m_values.size() == items.size());
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    for (qsizetype index = 0; index < items.size(); ++index) {
        auto* button = new QRadioButton(items[index], this);
        layout->addWidget(button);
        m_buttons->addButton(button, static_cast<int>(index));
    }
    // idToggled fires for the button losing the check and the one gaining it; only the gaining one
    // writes. Checks made by showField run inside refresh's programSets, so choose ignores them.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked)
            choose(m_values[index]);
    });
}

QRadioButton* DBRadioGroup::item(int index) const
{
    return qobject_cast<QRadioButton*>(m_buttons->button(index));
}

int DBRadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void DBRadioGroup::showField()
{
    // indexOf gives -1 when no option stores that text.
    const int shown = static_cast<int>(m_values.indexOf(link()->displayText()));
    if (shown >= 0) {
        m_buttons->button(shown)->setChecked(true);
    } else if (QAbstractButton* checked = m_buttons->checkedButton()) {
        // An exclusive group never lets its last checked option go.
        m_buttons->setExclusive(false);
        // Exclusivity is switched off just long enough to uncheck the last checked button, then
        // restored.
        checked->setChecked(false);
        m_buttons->setExclusive(true);
    }
    // Enabled when the field can be edited, or when no dataset is bound.
    setEnabled(link()->editable() || !link()->dataSet());
}

} // namespace ui
