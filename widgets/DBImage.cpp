#include "widgets/DBImage.h"

#include "widgets/FieldLink.h"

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
    m_picture = QPixmap();
    if (bytes && !bytes->isEmpty())
        m_picture.loadFromData(*bytes);
    showScaled();
}

void DBImage::showScaled()
{
    if (m_picture.isNull())
        clear();
    else
        setPixmap(m_picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DBImage::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showScaled();
}

} // namespace ui
