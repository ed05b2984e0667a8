#pragma once

#include "data/firebird/Value.h"

#include <QString>

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace db {
class DataSource;
}

namespace ui {

class FieldLink;

// What every control bound to a field shares, inherited beside the control's widget
// class. It shows the field whenever the row, its state or the field changes, and tells
// the program's changes from the clerk's: what the control reports while the program
// shows the field is never written back. A typed change puts the dataset into edit
// before it lands, and what was typed is kept on screen until it is handed over: when
// the clerk leaves the control or the row is posted. Typed letters can be kept in
// capitals.
class DataControl {
public:
    DataControl(const DataControl&) = delete;
    DataControl& operator=(const DataControl&) = delete;

    void bind(db::DataSource* source, const QString& fieldName);
    // Typing puts the dataset into edit state; otherwise the control takes typing only
    // while a register has put the dataset into edit or insert.
    void setAutoEdit(bool on);
    void setUpperCase(bool on) { m_upperCase = on; }
    FieldLink* link() const { return m_link.get(); }
    // Hands what the clerk typed over to the field now; false, after telling the clerk,
    // when the field refuses it. Controls that take no typing have nothing to hand over.
    virtual bool flush() { return true; }

protected:
    explicit DataControl(QWidget* control);
    virtual ~DataControl();

    // Puts the field's value on screen; always runs as the program's change.
    virtual void showField() = 0;
    // The field is known: the control may take settings from it (an edit mask, say).
    virtual void fieldBound() {}

    // Shows the field again, unless the clerk has typed something not handed over yet.
    void refresh();
    // Runs `change` as the program's: whatever the control reports meanwhile is ignored.
    template <typename Change>
    void programSets(Change&& change)
    {
        const bool outer = m_programSets;
        m_programSets = true;
        struct Restore {
            bool& flag;
            bool value;
            ~Restore() { flag = value; }
        } restore{m_programSets, outer};
        change();
    }

    // The clerk typed: false for the program's own changes, and false, the field shown
    // again, when the dataset cannot take typing now.
    bool startTyping();
    bool hasTyped() const { return m_typed; }
    void typingHandedOver() { m_typed = false; }
    // The clerk picked or toggled a value: written at once (nothing is written for the
    // program's changes); shown again when the field refuses it. An empty text unsets it.
    void choose(const QString& value);
    void choose(const db::Value& value);

    // The clerk's text as the field will keep it.
    QString cased(const QString& text) const { return m_upperCase ? text.toUpper() : text; }
    // Turns what was just typed into capitals in place, the cursor staying where it was.
    void keepCased(QLineEdit* box);
    void keepCased(QPlainTextEdit* box);

private:
    void left();

    QWidget* m_control;
    std::unique_ptr<FieldLink> m_link;
    bool m_upperCase = false;
    bool m_programSets = false;
    bool m_typed = false;
};

// Marks a control that throws away what is being typed, such as "Cancela": moving to it
// from a bound control skips handing the typing over, so a clerk is never held in a box
// whose text is about to be discarded.
void discardsTyping(QWidget* control);

} // namespace ui
