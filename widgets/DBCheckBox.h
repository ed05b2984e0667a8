#pragma once

#include "widgets/DataControl.h"

#include <QCheckBox>

namespace ui {

// A check box bound to a flag field that stores one text when checked and another when
// not ('S' and 'N' in the registers). Any other value, or none, shows unchecked; only the
// clerk's toggles write the field.
class DBCheckBox : public QCheckBox, public DataControl {
    Q_OBJECT

public:
    DBCheckBox(const QString& objectName, const QString& caption, const QString& checkedValue = QStringLiteral("S"),
               const QString& uncheckedValue = QStringLiteral("N"), QWidget* parent = nullptr);

private:
    void showField() override;

    QString m_checkedValue;
    QString m_uncheckedValue;
};

} // namespace ui
