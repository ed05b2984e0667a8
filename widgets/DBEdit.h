#pragma once

#include "MaskedEdit.h"

namespace db {
class DataSource;
}

namespace ui {

class FieldLink;

// A line edit bound to a field: shows it, follows the field's edit mask (a text longer
// than the field is refused by the dataset with its limit, never cut in the box), and writes what was typed when the clerk leaves it or the row is
// posted. Text that is not a number or date where one is needed is refused on leaving.
class DBEdit : public MaskedEdit {
    Q_OBJECT

public:
    explicit DBEdit(const QString& objectName, QWidget* parent = nullptr);

    void bind(db::DataSource* source, const QString& fieldName);
    void setUpperCase(bool on) { m_upperCase = on; }
    void setAutoEdit(bool on);
    // Overrides the mask the field declares; an empty text removes it.
    void setEditMask(const QString& declared);

    FieldLink* link() const { return m_link; }
    // Hands what was typed over to the field now; false, after telling the clerk, when
    // the field refuses it or a masked value is only partly typed.
    bool flush();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();
    void userEdited(const QString& text);

    FieldLink* m_link;
    bool m_upperCase = false;
    bool m_dirty = false;
    bool m_settingText = false;
};

// Marks a control that throws away what is being typed, such as "Cancela": moving to it
// from a bound edit skips the edit's check, so a clerk is never held in a box whose text
// is about to be discarded.
void discardsTyping(QWidget* control);

} // namespace ui
