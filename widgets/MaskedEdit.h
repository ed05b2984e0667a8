#pragma once

#include "widgets/EditMask.h"

#include <QLineEdit>

namespace ui {

// The masks the registers declare for the stored layouts of dates, times, phone numbers
// and CPF numbers.
namespace DeclaredMasks {
inline const QString date = QStringLiteral("!99/99/0000;1;_");
inline const QString time = QStringLiteral("!90:00:00;1;_");
inline const QString phone = QStringLiteral("!\\(99\\)00000-0000;1;_");
inline const QString cpf = QStringLiteral("000\\.000\\.000\\-00;1;_");
inline const QString postcode = QStringLiteral("00000\\-999;1;_");
} // namespace DeclaredMasks

// A line edit that follows an edit mask in the registers' notation and gives its text
// with the mask's literals kept.
class MaskedEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskedEdit(const QString& objectName, QWidget* parent = nullptr);

    // An empty text removes the mask.
    void setEditMask(const QString& declared);
    bool hasEditMask() const { return m_hasMask; }

    // The text with the mask's literals and a blank for every position not yet typed.
    QString maskedText() const;
    // Nothing typed: no letter or digit in the box.
    bool isBlank() const;
    // Something typed, but not every position the mask requires.
    bool isIncomplete() const { return m_hasMask && !isBlank() && !hasAcceptableInput(); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    EditMask m_mask;
    bool m_hasMask = false;
};

} // namespace ui
