/*
 * Loads each picture once per run, preferring a same-named file in the artwork folder beside the
 * executable over the copy in the resources.
 */
#include "documents/Artwork.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Artwork {

namespace {

QImage load(const QString& name)
{
    const QString local = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("artwork/") + name);
    QImage image(QFileInfo::exists(local) ? local : QStringLiteral(":/artwork/") + name);
    // A local file that exists but cannot be read gives a null image, so the resource copy is
    // loaded instead.
    if (image.isNull())
        image.load(QStringLiteral(":/artwork/") + name); // an unreadable replacement
    return image;
}

} // namespace

QImage coatOfArms()
{
    // Filled on the first call only; a file replaced later in the run is not seen.
    static const QImage image = load(QStringLiteral("brasao.png"));
    return image;
}

QImage logo()
{
    static const QImage image = load(QStringLiteral("logo_educacao.png"));
    return image;
}

QImage letterhead()
{
    static const QImage image = load(QStringLiteral("timbre.png"));
    return image;
}

QImage contactCardStrip()
{
    static const QImage image = load(QStringLiteral("cartao_contato.png"));
    return image;
}

} // namespace Artwork
