/*
 * Implements the Dialogs prompts with Qt widgets, each opened over the modal window or else the
 * active one; message boxes are also centred there and widened to fit their caption.
 */
#pragma once

#include "common/Dialogs.h"

// The program's message boxes: Qt's, captioned with the program's name.
class WidgetDialogs : public Dialogs {
public:
    void information(const QString& text) override;
    bool question(const QString& caption, const QString& text, Icon icon, bool defaultNo) override;
    void error(const QString& text, const QString& caption) override;
    // Returns the clicked label's index in buttons, or -1 if none of them was clicked.
    int choose(const QString& caption, const QString& text, const QStringList& buttons, Icon icon) override;
    QString saveFileName(const QString& caption, const QString& suggested, const QString& filter) override;
    QString openPictureName(const QString& caption) override;
    std::optional<int> number(const QString& caption, const QString& text, int value, int minimum,
                              int maximum) override;
};
