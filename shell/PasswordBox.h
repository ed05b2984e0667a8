#pragma once

#include <QLineEdit>

namespace db {
class ClientDataSet;
}

// The password box of the user screens. It never shows a stored password (only hashes
// are stored); what is typed, in capitals, replaces the stored password with its hash
// when the row is saved, and an empty box keeps the password as it is.
class PasswordBox : public QLineEdit {
    Q_OBJECT

public:
    explicit PasswordBox(const QString& objectName, QWidget* parent = nullptr);

    // Stores the hash of what was typed in the row being edited, then wipes the box.
    void storeInto(db::ClientDataSet* dataSet);

    // Overwrites the text a password box holds where the box keeps it, then empties the
    // box and its undo history. For every box a password is typed into.
    static void wipe(QLineEdit* box);
};
