#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>

class QString;
class QWidget;

namespace db {
class ClientDataSet;
}

namespace ui {

// The largest picture file a row keeps; larger ones are refused before they are read.
constexpr qint64 largestPicture = 16 * 1024 * 1024;

// The longest side, in pixels, of a picture as a row keeps it: a photograph from a camera
// is reduced to it, which is plenty for a record card and keeps the row small.
constexpr int storedPictureSide = 1600;

// The bytes a row keeps for a picture file's bytes: the file as it is when the picture
// fits storedPictureSide, else the picture reduced to it as a JPEG. None when the bytes
// are no picture the program can read. `original` and `stored` receive the two sizes.
std::optional<QByteArray> storablePicture(const QByteArray& bytes, QSize* original = nullptr, QSize* stored = nullptr);

// Asks for a picture file and puts it into a field of the row being edited, reduced as
// storablePicture says (and the clerk told so). False, with the row unchanged, when the
// clerk gives up or the file is refused (unreadable, over largestPicture, or no picture).
bool loadPicture(db::ClientDataSet* rows, const QString& field);

} // namespace ui
