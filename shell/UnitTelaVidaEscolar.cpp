/*
 * Builds the school-life sector screen: a Cadastro menu whose placement, vacancies and students
 * entries each open their register as a modal, a Relatorios menu with a nested list, and an exit
 * menu on F11. Four pictures are added, three of them sharing a menu entry's QAction. The
 * background is painted with a gradient, and the window opens maximized.
 */
#include "shell/UnitTelaVidaEscolar.h"

#include "placement/UnitCadastroEncaminhamento.h"
#include "placement/UnitCadastroVagas.h"
#include "records/UnitCadastroAluno.h"
#include "widgets/ScreenOpener.h"

#include <QMenuBar>

TFormTelaVidaEscolar::TFormTelaVidaEscolar(QWidget* parent)
    : SectorScreen(parent, QStringLiteral("FormTelaVidaEscolar"), QStringLiteral("SME - GERENCIAMENTO VIDA ESCOLAR"),
                   true)
{
    QMenu* cadastro = menu()->addMenu(QStringLiteral("&Cadastro"));
    cadastro->addSeparator();
    QAction* encaminhamento = cadastro->addAction(QStringLiteral("Encaminhamento"));
    connect(encaminhamento, &QAction::triggered, this, [this] { ui::openModal<TFormCadastroEncaminhamento>(this); });
    cadastro->addSeparator();
    // This entry gets no connection here, and its picture below is handed nullptr in place of an
    // action.
    cadastro->addAction(QStringLiteral("Atendimento"));
    cadastro->addSeparator();
    QAction* vagas = cadastro->addAction(QStringLiteral("Vagas"));
    connect(vagas, &QAction::triggered, this, [this] { ui::openModal<TFormCadastroVagas>(this); });
    cadastro->addSeparator();
    connect(cadastro->addAction(QStringLiteral("Alunos")), &QAction::triggered, this,
            [this] { ui::openModal<TFormCadastroAluno>(this); });
    QMenu* relatorios = menu()->addMenu(QStringLiteral("&Relatorios"));
    // Only the shortcut is set on this entry; nothing is connected to it in this file.
    relatorios->addAction(QStringLiteral("Pesquisas"))->setShortcut(QKeySequence(Qt::Key_F3));
    QMenu* lists = relatorios->addMenu(QStringLiteral("Relatorios"));
    lists->addAction(QStringLiteral("Folha para Assinar"));
    lists->addAction(QStringLiteral("Documentos para Matricular"));
    relatorios->addAction(QStringLiteral("Pesquisar Escolas"));
    QAction* sair = sairEntry(menu()->addMenu(QStringLiteral("Sair")), QKeySequence(Qt::Key_F11));

    picture("img1", "encaminhamento", QStringLiteral("ENCAMINHAMENTO"), encaminhamento);
    picture("Image2", "vagas", QStringLiteral("VAGAS - F5"), vagas);
    picture("img5", "atendimento", QStringLiteral("ATENDIMENTO - F6"), nullptr);
    picture("img6", "sair", QStringLiteral("SAIR - F11"), sair);
    // The style sheet selects the widget whose object name is imgFundo and paints it with a
    // diagonal gradient, from the top-left to the bottom-right corner.
    setBackground(QStringLiteral("#imgFundo { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                 "stop:0 #c0392b, stop:1 #16a085); }"));
    setWindowState(Qt::WindowMaximized);
}
