#pragma once

#include <QString>

namespace ui {

// An edit mask in the notation the registers declare ("!\(99\)00000-0000;1;_": 0 a
// required digit, 9 an optional one, L/l letters, A/a letters or digits, C/c any
// character, \ quoting a literal; then whether literals are kept and the blank) turned
// into a Qt input mask. Literals are always kept in the stored text.
struct EditMask {
    QString qtMask; // for QLineEdit::setInputMask
    QChar blank = u'_';
    int length = 0; // characters of the masked text

    static EditMask fromDeclared(const QString& declared);
};

} // namespace ui
