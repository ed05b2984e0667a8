/*
 * Builds the schools' HR sector screen. Its only working menu entry, Cadastros > Funcionarios,
 * opens the staff search as a modal. The exit menu is handed to sairEntry, and the window opens
 * maximized.
 */
#include "shell/UnitTelaEscolasRH.h"

#include "staff/UnitPesquisaFuncionario.h"
#include "widgets/ScreenOpener.h"

#include <QMenuBar>

TFormTelaEscolasRH::TFormTelaEscolasRH(QWidget* parent)
    : SectorScreen(parent, QStringLiteral("FormTelaEscolasRH"), QStringLiteral("SME - RH ESCOLA"), false)
{
    QAction* funcionarios = menu()->addMenu(QStringLiteral("Cadastros"))->addAction(QStringLiteral("Funcionarios"));
    connect(funcionarios, &QAction::triggered, this, [this] { ui::openModal<TFormPesquisaFuncionario>(this); });
    // Relatorios and Administracao get no actions here, so they open empty.
    menu()->addMenu(QStringLiteral("Relatorios"));
    menu()->addMenu(QStringLiteral("Administracao"));
    sairEntry(menu()->addMenu(QStringLiteral("Sair")));
    setWindowState(Qt::WindowMaximized);
}
