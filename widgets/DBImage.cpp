#include "DBImage.h"

#include "FieldLink.h"

#include <QPixmap>

namespace ui {

DBImage::DBImage(const QString& objectName, QWidget* parent)
    : QLabel(parent)
    , m_link(new FieldLink(this))
{
    setObjectName(objectName);
    setAlignment(Qt::AlignCenter);
    connect(m_link, &FieldLink::refreshNeeded, this, &DBImage::refresh);
}

void DBImage::bind(db::DataSource* source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
}

void DBImage::refresh()
{
    const db::Value value = m_link->value();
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
