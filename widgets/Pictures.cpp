/*
 * Builds an icon from the program's bundled SVG resources, by name.
 */
#include "widgets/Pictures.h"

namespace ui {

QIcon picture(const QString& name)
{
    return QIcon(QStringLiteral(":/pictures/") + name + QStringLiteral(".svg"));
}

} // namespace ui
