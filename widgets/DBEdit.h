#pragma once

#include "widgets/DataControl.h"
#include "widgets/MaskedEdit.h"

namespace ui {

// A line edit bound to a field: shows it, follows the field's edit mask (a text longer
// than the field is refused by the dataset with its limit, never cut in the box), and writes what was typed when the
// clerk leaves it or the row is posted. Text that is not a number or date where one is needed is refused on leaving.
class DBEdit : public MaskedEdit, public DataControl {
    Q_OBJECT

public:
    explicit DBEdit(const QString& objectName, QWidget* parent = nullptr);

    // Overrides the mask the field declares; an empty text removes it.
    void setEditMask(const QString& declared);

    // Names and addresses: leaving the box, or posting the row, trims the text and
    // removes its accents, in the box and then in the field.
    void setCleanedOnExit(bool on) { m_cleanedOnExit = on; }

    // Hands what was typed over to the field now; false, after telling the clerk, when
    // the field refuses it or a masked value is only partly typed.
    bool flush() override;

private:
    void showField() override;
    void fieldBound() override;
    void userEdited();
    void clean();

    bool m_cleanedOnExit = false;
};

} // namespace ui
