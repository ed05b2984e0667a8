/*
 * A QLineEdit that takes its mask from EditMask and reads back its text with blanks turned to
 * spaces. It puts the cursor at the start of an empty masked box when the box gains focus or is
 * clicked.
 */
#include "widgets/MaskedEdit.h"

namespace ui {

MaskedEdit::MaskedEdit(const QString& objectName, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(objectName);
}

void MaskedEdit::setEditMask(const QString& declared)
{
    m_hasMask = !declared.isEmpty();
    m_mask = m_hasMask ? EditMask::fromDeclared(declared) : EditMask();
    setInputMask(m_mask.qtMask);
}

QString MaskedEdit::maskedText() const
{
    if (!m_hasMask)
        return text();
    QString shown = displayText();
    // Example: a phone box with only "11" typed shows "(11)_____-____" and gives "(11)     -    ".
    shown.replace(m_mask.blank, u' ');
    return shown;
}

bool MaskedEdit::isBlank() const
{
    if (!m_hasMask)
        return text().isEmpty();
    for (const QChar c : displayText())
        if (c.isLetterOrNumber())
            return false;
    return true;
}

void MaskedEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // An empty masked box starts typing at its first position, wherever the click fell.
    if (m_hasMask && isBlank())
        setCursorPosition(0);
}

void MaskedEdit::mousePressEvent(QMouseEvent* event)
{
    // Runs after the base class, which has already placed the cursor where the click fell.
    QLineEdit::mousePressEvent(event);
    if (m_hasMask && isBlank())
        setCursorPosition(0);
}

} // namespace ui
