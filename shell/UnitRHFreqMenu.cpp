#include "UnitRHFreqMenu.h"

#include <QMenuBar>

TFormRHFreqMenu::TFormRHFreqMenu(QWidget* parent)
    : SectorScreen(parent, QStringLiteral("FormRHFreqMenu"), QStringLiteral("QUADRO DE FREQUENCIA"), false)
{
    QMenu* cadastro = menu()->addMenu(QStringLiteral("Cadastro"));
    QAction* frequencia = unavailable(cadastro->addMenu(QStringLiteral("Frequencia")), QStringLiteral("Cadastro"));
    QAction* sair = menu()->addAction(QStringLiteral("Sair"));
    connect(sair, &QAction::triggered, this, &SectorScreen::closeThroughSair);
    picture("img2", QStyle::SP_FileDialogListView, QStringLiteral("FREQUENCIAS"), frequencia);
    picture("imgSair", QStyle::SP_DialogCloseButton, QStringLiteral("SAIR"), sair);
    setFixedSize(817, 292);
}
