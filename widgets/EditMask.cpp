/*
 * Turns a mask declared in the registers' notation into a Qt input mask in one pass. fromDeclared
 * splits off the blank and drops a leading '!'. It then maps each character through translated,
 * escapes with isQtMeta any literal Qt would read as a command, and counts the positions in
 * length.
 */
#include "widgets/EditMask.h"

#include <QStringList>

namespace ui {

namespace {

// A character of the registers' mask notation and Qt's for the same meaning.
QChar translated(QChar c)
{
    // Only the characters listed here map; a null QChar tells fromDeclared that the character is a
    // literal.
    switch (c.unicode()) {
    case u'0':
        return u'9';
    case u'9':
        return u'0';
    case u'L':
        return u'A';
    case u'l':
        return u'a';
    case u'A':
        return u'N';
    case u'a':
        return u'n';
    case u'C':
        return u'X';
    case u'c':
        return u'x';
    case u'#':
        return u'#';
    default:
        return {};
    }
}

bool isQtMeta(QChar c)
{
    return QStringLiteral("AaNnXx9D0d#HhBb><!\\[]{}").contains(c);
}

} // namespace

EditMask EditMask::fromDeclared(const QString& declared)
{
    EditMask mask;
    const QStringList parts = declared.split(u';');
    QString body = parts.value(0);
    if (parts.size() > 2 && !parts[2].isEmpty())
        mask.blank = parts[2].front();
    if (body.startsWith(u'!'))
        body.remove(0, 1);
    // Example: "!\(99\)00000-0000;1;_" gives "(00)99999-9999;_" with length 14. Case marks add no
    // position.
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == u'>' || c == u'<') {
            mask.qtMask += c;
            continue;
        }
        if (c == u'\\' && i + 1 < body.size()) {
            const QChar literal = body[++i];
            mask.qtMask += isQtMeta(literal) ? QString(u'\\') + literal : QString(literal);
            ++mask.length;
            continue;
        }
        const QChar qt = translated(c);
        if (!qt.isNull())
            mask.qtMask += qt;
        else
            mask.qtMask += isQtMeta(c) ? QString(u'\\') + c : QString(c);
        ++mask.length;
    }
    mask.qtMask += u';';
    mask.qtMask += mask.blank;
    return mask;
}

} // namespace ui
