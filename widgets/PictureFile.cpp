/*
 * Turns a chosen picture file into bytes a field can store. loadPicture asks for a file and
 * refuses one over the size limit or unreadable. It passes the bytes to storablePicture and writes
 * the result into the field, telling the clerk when the picture was reduced. storablePicture
 * learns the size before decoding, keeps a picture that fits byte for byte, and otherwise decodes
 * it reduced and saves it as JPEG.
 */
#include "widgets/PictureFile.h"

#include "common/Dialogs.h"
#include "data/dataset/ClientDataSet.h"
#include "widgets/DataActions.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QScopeGuard>

namespace ui {

namespace {

// Room for decoding the largest picture file accepted (an 8000 by 8000 photograph, say),
// above the library's own 128 MB, for as long as one is read.
constexpr int kDecodingLimitMegabytes = 512;
constexpr int kJpegQuality = 85;

// The size a picture of `size` is kept at: as it is, or reduced to storedPictureSide on
// its long side.
QSize storedSize(QSize size)
{
    if (qMax(size.width(), size.height()) <= storedPictureSide)
        return size;
    // Scaled to fit a square of that side with its shape kept: a 4000 by 3000 picture ends with
    // its width equal to storedPictureSide and its height three quarters of it.
    return size.scaled(storedPictureSide, storedPictureSide, Qt::KeepAspectRatio);
}

} // namespace

std::optional<QByteArray> storablePicture(const QByteArray& bytes, QSize* original, QSize* stored)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // An unrecognised file, or an invalid or empty size, is refused before any decoding.
    if (!reader.canRead() || !size.isValid() || size.isEmpty())
        return std::nullopt;
    const QSize kept = storedSize(size);
    if (original)
        *original = size;
    if (stored)
        *stored = kept;
    const int limit = QImageReader::allocationLimit();
    // The limit is process-wide; the scope guard puts the previous one back on every return below.
    QImageReader::setAllocationLimit(kDecodingLimitMegabytes);
    const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
    if (kept != size)
        reader.setScaledSize(kept);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (kept == size)
        return bytes; // a picture that fits is kept exactly as its file holds it
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(kJpegQuality);
    // Converted to an opaque 32-bit format before encoding at quality 85; a failed write refuses
    // the picture.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return std::nullopt;
    return jpeg;
}

bool loadPicture(db::ClientDataSet* rows, const QString& field)
{
    const QString path = Dialogs::current().openPictureName(QStringLiteral("Escolha a foto"));
    if (path.isEmpty())
        return false;
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    // Checked on the closed file, before any of it is read.
    if (file.size() > largestPicture) {
        Dialogs::current().information(
            QStringLiteral("A foto %1 tem mais de 16 MB e não pode ser guardada.\nEscolha um arquivo menor.")
                .arg(name));
        return false;
    }
    const auto unreadable = [&] {
        Dialogs::current().information(
            QStringLiteral("Não foi possível ler o arquivo %1:\n%2").arg(name, file.errorString()));
        return false;
    };
    if (!file.open(QIODevice::ReadOnly))
        return unreadable();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unreadable();
    QSize original;
    QSize stored;
    const std::optional<QByteArray> picture = storablePicture(bytes, &original, &stored);
    if (!picture) {
        Dialogs::current().information(QStringLiteral("O arquivo %1 não é uma foto que o programa consiga ler "
                                                      "(JPEG, PNG, BMP ou GIF).\nA foto continua a mesma.")
                                           .arg(name));
        return false;
    }
    // When guarded reports failure nothing more is said here; the reduction notice comes only
    // after the value is set.
    if (!guarded([&] { rows->setValue(field, *picture); }))
        return false;
    if (stored != original)
        Dialogs::current().information(QStringLiteral("A foto %1 tem %2 × %3 pixels; será guardada reduzida para "
                                                      "%4 × %5 pixels.")
                                           .arg(name)
                                           .arg(original.width())
                                           .arg(original.height())
                                           .arg(stored.width())
                                           .arg(stored.height()));
    return true;
}

} // namespace ui
