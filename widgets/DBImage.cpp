#include "widgets/DBImage.h"

#include "widgets/FieldLink.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

namespace ui {

DBImage::DBImage(const QString& objectName, QWidget* parent)
    : QLabel(parent)
    , DataControl(this)
{
    setObjectName(objectName);
    setAlignment(Qt::AlignCenter);
}

void DBImage::showField()
{
    const db::Value value = link()->value();
    const auto* bytes = std::get_if<QByteArray>(&value);
    m_bytes = bytes ? *bytes : QByteArray();
    m_shownFor = QSize();
    showScaled();
}

void DBImage::showScaled()
{
    if (m_bytes.isEmpty() || size().isEmpty()) {
        m_picture = QPixmap();
        clear();
        return;
    }
    if (m_shownFor == size() && !m_picture.isNull())
        return;
    // Decoded straight at the size of the box: a camera's photograph never needs its
    // whole size in memory (JPEG decodes scaled), which a large one would exceed.
    QBuffer buffer(&m_bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && !full.isEmpty())
        reader.setScaledSize(full.scaled(size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage image = reader.read();
    m_picture = QPixmap::fromImage(image);
    m_shownFor = size();
    if (m_picture.isNull())
        clear();
    else
        setPixmap(m_picture);
}

void DBImage::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showScaled();
}

} // namespace ui
