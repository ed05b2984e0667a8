#pragma once

#include <QtGlobal>

class QString;
class QWidget;

namespace db {
class ClientDataSet;
}

namespace ui {

// The largest picture file a row keeps; larger ones are refused before they are read.
constexpr qint64 largestPicture = 16 * 1024 * 1024;

// Asks for a picture file and puts its bytes, exactly as read, into a field of the row
// being edited. False, with the row unchanged, when the clerk gives up or the file is
// refused (unreadable, or over largestPicture).
bool loadPicture(db::ClientDataSet* rows, const QString& field);

} // namespace ui
