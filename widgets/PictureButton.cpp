/*
 * Stacks a flat tool button holding a picture above a bold, centred caption, and forwards the
 * button's click as its own clicked signal.
 */
#include "widgets/PictureButton.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

PictureButton::PictureButton(const QString& objectName, const QIcon& picture, const QString& caption, int size,
                             QWidget* parent)
    : QWidget(parent)
    , m_button(new QToolButton(this))
    , m_caption(new QLabel(caption, this))
{
    m_button->setObjectName(objectName);
    m_button->setIcon(picture);
    // The icon is 8 pixels smaller than the button, leaving 4 on each side: size 64 gives a 64 by
    // 64 button with a 56 by 56 picture.
    m_button->setIconSize(QSize(size - 8, size - 8));
    m_button->setFixedSize(size, size);
    m_button->setAutoRaise(true);
    m_button->setCursor(Qt::PointingHandCursor);
    m_caption->setAlignment(Qt::AlignHCenter);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    layout->addWidget(m_caption);
    connect(m_button, &QToolButton::clicked, this, &PictureButton::clicked);
}
