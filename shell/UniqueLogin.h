#pragma once

class QLineEdit;

namespace db {
class ClientDataSet;
}

// The check both user screens make before saving: the login typed in `login` must not
// belong to another user, or sign-in could not tell the two apart. When it does, the
// clerk is told so and the row stays as it is, to be corrected. A row that keeps the
// login it already has may keep a duplicate left by an older installation.
bool loginFreeFor(const QLineEdit* login, const db::ClientDataSet* dataSet);
