/*
 * Builds the attendance-sheet screen on SectorScreen. The Cadastro > Frequencia > Cadastro entry
 * opens the attendance register, and Sair closes through the base class. The two pictures under
 * the banner are tied to these same two actions.
 */
#include "shell/UnitRHFreqMenu.h"

#include "staff/UnitRHFreqCadastro.h"
#include "widgets/ScreenOpener.h"

#include <QMenuBar>

TFormRHFreqMenu::TFormRHFreqMenu(QWidget* parent)
    : SectorScreen(parent, QStringLiteral("FormRHFreqMenu"), QStringLiteral("QUADRO DE FREQUENCIA"), false)
{
    QMenu* cadastro = menu()->addMenu(QStringLiteral("Cadastro"));
    QAction* frequencia = cadastro->addMenu(QStringLiteral("Frequencia"))->addAction(QStringLiteral("Cadastro"));
    connect(frequencia, &QAction::triggered, this, [this] { ui::openModal<TFormRHFreqCadastro>(this); });
    QAction* sair = menu()->addAction(QStringLiteral("Sair"));
    connect(sair, &QAction::triggered, this, &SectorScreen::closeThroughSair);
    addPicturePanel("frequencia-faixa", QSize(817, 96));
    picture("img2", "frequencia", QStringLiteral("FREQUENCIAS"), frequencia);
    picture("imgSair", "sair", QStringLiteral("SAIR"), sair);
    // The width matches the 817-pixel banner above.
    setFixedSize(817, 292);
}
