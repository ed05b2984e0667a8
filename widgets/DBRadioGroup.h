#pragma once

#include "widgets/DataControl.h"

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace ui {

// A captioned group of options bound to a field: each option stores its own value (by
// default its text), and the option whose value the field holds is checked. A value no
// option stores, or none, checks nothing; only the clerk's choice writes the field.
class DBRadioGroup : public QGroupBox, public DataControl {
    Q_OBJECT

public:
    DBRadioGroup(const QString& objectName, const QString& caption, const QStringList& items,
                 const QStringList& values = {}, QWidget* parent = nullptr);

    QRadioButton* item(int index) const;
    int itemIndex() const; // the checked option; -1 when none is

private:
    void showField() override;

    QButtonGroup* m_buttons;
    QStringList m_values;
};

} // namespace ui
