#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Message boxes, behind a seam: screens ask here, the program answers with real boxes
// and tests answer with scripted ones.
class Dialogs {
public:
    enum class Icon { None, Information, Question, Warning, Critical };

    virtual ~Dialogs() = default;

    // A plain message with an OK button.
    virtual void information(const QString& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool question(const QString& caption, const QString& text, Icon icon = Icon::Question,
                          bool defaultNo = false) = 0;
    // An error the data layer or the system raised, shown with its text; a refusal may
    // carry a caption of its own ("Sem Permissão").
    virtual void error(const QString& text, const QString& caption = {}) = 0;
    // A choice among named buttons: the index of the one pressed, or -1 when the box was
    // closed without a choice.
    virtual int choose(const QString& caption, const QString& text, const QStringList& buttons,
                       Icon icon = Icon::Question) = 0;
    // Where to save a file: the chosen path, or empty when the user gives up.
    virtual QString saveFileName(const QString& caption, const QString& suggested, const QString& filter) = 0;
    // Which picture file to open: the chosen path, or empty when the user gives up.
    virtual QString openPictureName(const QString& caption) = 0;
    // A whole number between two bounds, proposed as `value`: none when the user gives up.
    virtual std::optional<int> number(const QString& caption, const QString& text, int value, int minimum,
                                      int maximum) = 0;

    static Dialogs& current();
    // Takes over the answering; the previous one is returned so a test can put it back.
    static std::unique_ptr<Dialogs> install(std::unique_ptr<Dialogs> dialogs);
};

// The serious-question opening the screens use: "A T E N Ç Ã O ! ! !", a line break and
// the question.
QString attention(const QString& question);
