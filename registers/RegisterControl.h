#pragma once

#include <QString>
#include <QStringList>

namespace db {
class ClientDataSet;
}

// One line of a register's table of controls: which control shows which field, under
// which label, and where.
struct RegisterControl {
    enum class Kind {
        Edit,     // a typed box, with an edit mask where `mask` is given
        List,     // a drop-down of fixed `items`
        Lookup,   // a drop-down of another dataset's rows (`lookup`), storing the row's key
        Memo,     // several lines of text
        CheckBox, // stores `values` (checked, unchecked): 'S' and 'N' unless given
        Radio,    // one of `items`, storing the matching entry of `values` (else the text)
        Image,    // a picture stored in the field
        ReadOnly, // shows the field, never typed into
    };
    struct LookupList {
        db::ClientDataSet* dataSet = nullptr;
        QString keyField = {};
        QString listField = {};
    };

    // The page of the controls that stand above the tabs, in the screen's header.
    static constexpr int header = -1;

    QString name = {};  // the control's object name
    QString label = {}; // a check box and a radio group carry it themselves
    QString field = {};
    Kind kind = Kind::Edit;
    QString mask = {};
    QStringList items = {};
    QStringList values = {};
    bool upperCase = true;
    // Columns of the body the control takes: 1 shares its row with the next control, 2
    // takes the whole row.
    int span = 1;
    int page = 0;        // the tab it stands on, where the register has tabs, or header
    bool entry = true;   // false: filled by the program, never enabled for typing
    bool typing = false; // a list that also takes typed text
    LookupList lookup = {};
    bool cleaned = false; // names and addresses: trimmed and stripped of accents on leaving
    QString tip = {};     // the control's tooltip
};

// A command button: standing before "Sair" on a register's bar, or beside its lines. A
// register's own is usable only while no row is being typed, unless it works at any time.
struct CommandButton {
    QString name = {};
    QString caption = {};
    bool anyTime = false;
};
