#include "shell/UnitRHFreqMenu.h"

#include <QMenuBar>

TFormRHFreqMenu::TFormRHFreqMenu(QWidget* parent)
    : SectorScreen(parent, QStringLiteral("FormRHFreqMenu"), QStringLiteral("QUADRO DE FREQUENCIA"), false)
{
    QMenu* cadastro = menu()->addMenu(QStringLiteral("Cadastro"));
    QAction* frequencia = unavailable(cadastro->addMenu(QStringLiteral("Frequencia")), QStringLiteral("Cadastro"));
    QAction* sair = menu()->addAction(QStringLiteral("Sair"));
    connect(sair, &QAction::triggered, this, &SectorScreen::closeThroughSair);
    addPicturePanel("frequencia-faixa", QSize(817, 96));
    picture("img2", "frequencia", QStringLiteral("FREQUENCIAS"), frequencia);
    picture("imgSair", "sair", QStringLiteral("SAIR"), sair);
    setFixedSize(817, 292);
}
