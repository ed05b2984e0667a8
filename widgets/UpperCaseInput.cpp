/*
 * Connects a box's textChanged to a handler that rewrites lowercase text in capitals and passes on
 * only text already in capitals.
 */
#include "widgets/UpperCaseInput.h"

#include <QLineEdit>

namespace ui {

void keepUpperCase(QLineEdit* box, std::function<void(const QString&)> changed)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box, changed = std::move(changed)](const QString& text) {
        if (text != text.toUpper()) {
            // Saved first because setText moves the cursor to the end.
            const int cursor = box->cursorPosition();
            box->setText(text.toUpper()); // comes back here in capitals
            box->setCursorPosition(cursor);
            return;
        }
        if (changed)
            changed(text);
    });
}

} // namespace ui
