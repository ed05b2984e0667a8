/*
 * Builds the HR sector screen: a Cadastro menu with assets, staff and attendance-sheet entries, an
 * exit menu handed to sairEntry with F11, and four pictures. Each picture is given the same
 * QAction as one of these menu entries.
 */
#include "shell/UnitTelaRH.h"

#include "shell/UnitPrincipal.h"
#include "shell/UnitRHFreqMenu.h"
#include "staff/UnitCadastroFuncionario.h"
#include "staff/UnitCadastroPatrimonio.h"
#include "widgets/ScreenOpener.h"

#include <QMenuBar>

TFormTelaRH::TFormTelaRH(QWidget* parent)
    : SectorScreen(parent, QStringLiteral("FormTelaRH"), QStringLiteral("SME - RECURSOS HUMANOS"), false)
{
    QMenu* cadastro = menu()->addMenu(QStringLiteral("&Cadastro"));
    QAction* patrimonio = cadastro->addAction(QStringLiteral("Patrimonio"));
    // Created once, owned by the main window, shown again with its state.
    connect(patrimonio, &QAction::triggered, this, [] { ui::openKept<TFormCadastroPatrimonio>(FormPrincipal); });
    QAction* funcionario = cadastro->addAction(QStringLiteral("Funcionario"));
    // Made anew on each opening: the register goes when it closes.
    connect(funcionario, &QAction::triggered, this, [this] { ui::openModal<TFormCadastroFuncionario>(this); });
    QAction* folha = cadastro->addAction(QStringLiteral("Folha de Ponto"));
    connect(folha, &QAction::triggered, this, [this] { ui::openModal<TFormRHFreqMenu>(this); });
    QAction* sair = sairEntry(menu()->addMenu(QStringLiteral("Sair")), QKeySequence(Qt::Key_F11));

    // The pictures take the QAction objects made above, so every action must be created before its
    // picture.
    picture("img2", "funcionarios", QStringLiteral("FUNCIONARIOS"), funcionario);
    picture("Image3", "patrimonio", QStringLiteral("PATRIMONIO"), patrimonio);
    picture("Image2", "frequencia", QStringLiteral("FREQUENCIA"), folha);
    picture("imgSair", "sair", QStringLiteral("SAIR"), sair);
    setWindowState(Qt::WindowMaximized);
}
