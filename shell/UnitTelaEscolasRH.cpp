#include "shell/UnitTelaEscolasRH.h"

#include <QMenuBar>

TFormTelaEscolasRH::TFormTelaEscolasRH(QWidget* parent)
    : SectorScreen(parent, QStringLiteral("FormTelaEscolasRH"), QStringLiteral("SME - RH ESCOLA"), false)
{
    unavailable(menu()->addMenu(QStringLiteral("Cadastros")), QStringLiteral("Funcionarios"));
    menu()->addMenu(QStringLiteral("Relatorios"));
    menu()->addMenu(QStringLiteral("Administracao"));
    sairEntry(menu()->addMenu(QStringLiteral("Sair")));
    setWindowState(Qt::WindowMaximized);
}
