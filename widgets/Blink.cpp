/*
 * Toggles a label's visibility on each tick of a timer, and the label keeps its place in the
 * layout while hidden.
 */
#include "widgets/Blink.h"

#include <QTimer>
#include <QWidget>

namespace ui {

void blink(QWidget* label, QTimer* timer)
{
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    QObject::connect(timer, &QTimer::timeout, label, [label] { label->setHidden(!label->isHidden()); });
}

} // namespace ui
