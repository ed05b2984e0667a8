#include "UnitPrincipal.h"

TFormPrincipal::TFormPrincipal(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormPrincipal"));
    setWindowTitle(QStringLiteral("QUADRIVIO"));
    setWindowState(Qt::WindowMaximized);
}
