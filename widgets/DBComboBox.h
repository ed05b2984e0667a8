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

    // A stored value outside a closed list is offered as one more item while its row is
    // current, so an older value shows and can be kept.
    void setOffersStoredValue(bool on) { m_offersStoredValue = on; }

    // Text typed into an open list reaches the field when it is left or the row posted.
    bool flush() override;

private:
    void showField() override;
    void chosen(const QString& text);
    void userEdited();
    void offerStoredValue(const QString& value);

    bool m_offersStoredValue = false;
    int m_storedItem = -1; // the item added for the current row's value
};

} // namespace ui
