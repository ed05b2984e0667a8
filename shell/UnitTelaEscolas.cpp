/*
 * Builds the school-management screen on SectorScreen. Its Cadastros menu opens the student,
 * school, series, shift, vacancy, class, Enturmacao and yearly-record screens, and Relatorios
 * opens the advanced placement search. Most of these open modally, while Enturmacao goes through
 * openKept with the run's owner. Three pictures are tied to the yearly-record, vacancy and exit
 * actions.
 */
#include "shell/UnitTelaEscolas.h"

#include "data/U_Modulo.h"
#include "placement/U_PesquisaRelatoriosEncaminhamento.h"
#include "placement/UnitCadastroVagas.h"
#include "records/UnitCadastroAluno.h"
#include "records/UnitCadastroAlunoAnual.h"
#include "records/UnitCadastroEnturmacao.h"
#include "records/UnitCadastroEscola.h"
#include "records/UnitCadastroSerie.h"
#include "records/UnitCadastroTurmas.h"
#include "records/UnitCadastroTurno.h"
#include "widgets/DataActions.h"
#include "widgets/ScreenOpener.h"

#include <QMenuBar>

TFormTelaEscolas::TFormTelaEscolas(QWidget* parent)
    : SectorScreen(parent, QStringLiteral("FormTelaEscolas"), QStringLiteral("SME - GERENCIAMENTO ESCOLAR"), true)
{
    QMenu* cadastros = menu()->addMenu(QStringLiteral("Cadastros"));
    connect(cadastros->addAction(QStringLiteral("Alunos")), &QAction::triggered, this,
            [this] { ui::openModal<TFormCadastroAluno>(this); });
    cadastros->addSeparator();
    connect(cadastros->addAction(QStringLiteral("Escolas")), &QAction::triggered, this,
            [this] { ui::openModal<TFormCadastroEscola>(this); });
    connect(cadastros->addAction(QStringLiteral("Serie")), &QAction::triggered, this,
            [this] { ui::openModal<TFormCadastroSerie>(this); });
    connect(cadastros->addAction(QStringLiteral("Turno")), &QAction::triggered, this,
            [this] { ui::openModal<TFormCadastroTurno>(this); });
    QAction* vagas = cadastros->addAction(QStringLiteral("Vagas"));
    connect(vagas, &QAction::triggered, this, [this] { ui::openModal<TFormCadastroVagas>(this); });
    connect(cadastros->addAction(QStringLiteral("Turmas")), &QAction::triggered, this,
            [this] { ui::openModal<TFormCadastroTurmas>(this); });
    cadastros->addSeparator();
    QAction* enturmacao = cadastros->addAction(QStringLiteral("Enturmacao"));
    // The screen start-up made, hidden, for the whole run.
    connect(enturmacao, &QAction::triggered, this,
            [this] { ui::openKept<TFormCadastroEnturmacao>(ui::runOwner(this)); });
    QAction* cadastroEscolar = cadastros->addAction(QStringLiteral("Cadastro Escolar"));
    connect(cadastroEscolar, &QAction::triggered, this, [this] { ui::openModal<TFormCadastroAlunoAnual>(this); });
    QMenu* relatorios = menu()->addMenu(QStringLiteral("Relatorios"));
    QAction* procurar = relatorios->addMenu(QStringLiteral("Pesquisas"))->addAction(QStringLiteral("Procurar Vagas"));
    connect(procurar, &QAction::triggered, this, [this] {
        // The request screen's chains, which the search works on.
        if (!ui::guarded([] {
                for (db::ClientDataSet* chain : {DM->cdsaluno, DM->cdsvagas, DM->cdspresidente})
                    chain->open();
            }))
            return;
        ui::openModal<TFormPesquisaEncaminhamentoAvancada>(this);
    });
    menu()->addMenu(QStringLiteral("Administracao"));
    // The action sairEntry returns is reused by the exit picture below.
    QAction* sair = sairEntry(menu()->addMenu(QStringLiteral("Sair")));

    // Each picture is tied to an action already built above, so clicking it follows that menu
    // entry.
    picture("img2", "alunos", QStringLiteral("ALUNOS"), cadastroEscolar);
    picture("img5", "vagas", QStringLiteral("VAGAS - F5"), vagas);
    picture("imgSair", "sair", QStringLiteral("SAIR"), sair);
    setWindowState(Qt::WindowMaximized);
}
