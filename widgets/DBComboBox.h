#pragma once

#include "widgets/DataControl.h"

#include <QComboBox>

namespace ui {

// A drop-down of fixed texts bound to a field: it stores the chosen text. A closed list
// accepts only its items; an open one also takes what the clerk types.
class DBComboBox : public QComboBox, public DataControl {
    Q_OBJECT

public:
    DBComboBox(const QString& objectName, const QStringList& items, bool acceptsTyping, QWidget* parent = nullptr);

    // Text typed into an open list reaches the field when it is left or the row posted.
    bool flush() override;

private:
    void showField() override;
    void chosen(const QString& text);
    void userEdited();
};

} // namespace ui
