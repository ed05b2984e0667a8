/*
 * Drives whole register screens through the fixture to check behaviour a clerk meets on every
 * register. Covered are moving off a row being edited, search boxes and search screens filtering
 * shared datasets, messages naming captions, delete questions, CPF and birth-date checks, and the
 * layout of grids and the history window. Tests seed tables with SQL through database and then
 * call reread. Screens are opened by class name through open, shown with show and left through
 * bntsairClick or their exit buttons. Messages are read from seams.dialogs, cleared just before
 * each action a check judges.
 */
#include "tests/looks/ScreensFixture.h"

#include "common/Clock.h"
#include "common/UFuncoes.h"
#include "documents/DocumentRegistry.h"
#include "placement/U_PesquisaRelatoriosEncaminhamento.h"
#include "preview/DocumentPreview.h"
#include "preview/PreviewWindow.h"
#include "records/UnitCadastroAlunoAnual.h"
#include "records/UnitCadastroEnturmacao.h"
#include "records/UnitCadastroTurmas.h"
#include "registers/RecordHistoryWindow.h"
#include "registers/RegisterForm.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBNavigator.h"
#include "widgets/FieldLink.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

// Rules every register shares, checked screen by screen: an edit keeps its row until it
// is saved or cancelled, a search box shows the filter in force and takes it away when the
// screen closes, and messages name controls as the clerk sees them.
namespace {

class RegisterRulesTest : public ScreensFixture {
protected:
    void execute(const QString& sql) { database.execute(sql); }
    // The rows written by the test are read by the screens that open next.
    void reread()
    {
        // Closes every ClientDataSet the data module owns, so none keeps rows fetched before the
        // test's inserts.
        for (db::ClientDataSet* each : dm->findChildren<db::ClientDataSet*>())
            each->close();
    }

    // Runs pending events, then flushes posted layout requests, then runs events again, so focus
    // changes and geometry queued by the first pass are applied before the test reads sizes or
    // messages.
    static void settle()
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }

    // Returns null when the screen has no push button of that object name; callers click the
    // result directly.
    static QPushButton* pushButton(QWidget* screen, const char* name)
    {
        return screen->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Every register of the program, shown.
    std::vector<std::pair<const char*, RegisterForm*>> everyRegister()
    {
        std::vector<std::pair<const char*, RegisterForm*>> registers;
        // Each opener creates its window; windows that are not a RegisterForm are dropped by
        // qobject_cast, and the class name is kept for SCOPED_TRACE.
        for (const auto& [name, opener] : everyWindow())
            if (auto* screen = qobject_cast<RegisterForm*>(opener()))
                registers.emplace_back(name, screen);
        return registers;
    }

    // The exact text a register is expected to show when a row under edit would be left.
    const QString moveRefusal = QStringLiteral("Salve ou cancele as operações antes de mudar de registro.");
};

TEST_F(RegisterRulesTest, AnEditKeepsItsRowUntilSavedOrCancelled)
{
    // Two rows in each table the cases use, so every grid or navigator has a second row to move
    // to, as the ASSERT_GE below requires.
    execute(QStringLiteral("INSERT INTO SERIE (SERIE_ID, SERIE) VALUES (1, 'MATERNAL I')"));
    execute(QStringLiteral("INSERT INTO SERIE (SERIE_ID, SERIE) VALUES (2, 'MATERNAL II')"));
    execute(QStringLiteral("INSERT INTO FUNCIONARIO (ID, NOME, MATRICULA) VALUES (1, 'ANA SILVA', '100')"));
    execute(QStringLiteral("INSERT INTO FUNCIONARIO (ID, NOME, MATRICULA) VALUES (2, 'BRUNO COSTA', '200')"));
    execute(QStringLiteral("INSERT INTO RH_FREQ_CABECA (ID, MES) VALUES (1, 'JANEIRO')"));
    execute(QStringLiteral("INSERT INTO RH_FREQ_CABECA (ID, MES) VALUES (2, 'FEVEREIRO')"));
    execute(QStringLiteral("INSERT INTO ENTURMACAO (ID) VALUES (1)"));
    execute(QStringLiteral("INSERT INTO ENTURMACAO (ID) VALUES (2)"));
    execute(QStringLiteral("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO) VALUES (1, 'CARLA DIAS')"));
    execute(QStringLiteral("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO) VALUES (2, 'DANIEL REIS')"));
    reread();
    // start and cancel are button object names; mover is the object name of either a grid or a
    // navigator, and whichever findChild hits decides how tryToMove moves.
    const struct {
        const char* screen;
        const char* start;  // what puts a row into typing
        const char* cancel; // what gives it up
        const char* mover;  // a grid, or a navigator whose "next" is pressed
    } cases[] = {
        {"TFormCadastroSerie", "bnteditar", "bntcancelar", "DBGrid1"},
        {"TFormCadastroFuncionario", "bnteditar", "bntcancelar", "DBGrid1"},
        {"TFormCadastroFuncionario", "bntnovo", "bntcancelar", "DBGrid1"},
        {"TFormRHFreqCadastro", "bntnovo", "bntcancelar", "DBGrid2"},
        {"TFormRHFreqCadastro", "bntnovo", "bntcancelar", "DBNavigator2"},
        {"TFormCadastroEnturmacao", "bntnovo", "bntcancelar", "DBGrid2"},
        {"TFormCadastroEnturmacao", "bntnovo_1", "bntcancelar_1", "DBGrid2"},
        {"TFormCadastroAlunoAnual", "bnteditar", "bntcancelar", "DBNavigator1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.start + " " + c.mover);
        auto* screen = static_cast<RegisterForm*>(open(c.screen));
        show(screen);
        auto* grid = screen->findChild<ui::DBGrid*>(QString::fromLatin1(c.mover));
        auto* navigator = screen->findChild<ui::DBNavigator*>(QString::fromLatin1(c.mover));
        ASSERT_TRUE(grid || navigator);
        // The dataset watched is the grid model's when a grid was found, else the navigator's.
        db::ClientDataSet* moved = grid ? grid->gridModel()->dataSet() : navigator->dataSet();
        ASSERT_GE(moved->recordCount(), 2);
        moved->first();
        // A grid move picks the other of grid rows 0 and 1: from row 0 it goes to 1, from any
        // other row to 0. A navigator move presses its next button. settle lets the move's
        // consequences, and any message, arrive before the checks.
        const auto tryToMove = [&] {
            if (grid) {
                const int other = grid->gridModel()->currentGridRow() == 0 ? 1 : 0;
                grid->setCurrentIndex(grid->model()->index(other, 0));
            } else {
                QTest::mouseClick(navigator->nbNext, Qt::LeftButton);
            }
            settle();
        };

        QTest::mouseClick(pushButton(screen, c.start), Qt::LeftButton);
        // Row number and change count are taken after the start button, so the checks below tell
        // whether the refused move changed the row or posted the typed one.
        const int rowBefore = moved->recNo();
        const int changesBefore = moved->changeCount();
        seams.dialogs->shown.clear();
        tryToMove();
        // The refusal must be the only message raised by the move.
        EXPECT_EQ(seams.dialogs->texts(), QStringList{moveRefusal});
        EXPECT_EQ(moved->recNo(), rowBefore);
        // Either the screen's own dataset or dm->cdscorpo may be the one the start button put into
        // editing, so either counts.
        EXPECT_TRUE(screen->dataSource->dataSet()->isEditing() || dm->cdscorpo->isEditing());
        if (grid) {
            // The grid's selection must come back to the row its model calls current, so the view
            // never shows a row the dataset did not move to.
            EXPECT_EQ(grid->currentIndex().row(), grid->gridModel()->currentGridRow());
        }
        EXPECT_EQ(moved->changeCount(), changesBefore) << "the typed row was posted on the way";

        // After Cancela the same move must go through silently, reach another row and leave no
        // pending change.
        QTest::mouseClick(pushButton(screen, c.cancel), Qt::LeftButton);
        seams.dialogs->shown.clear();
        tryToMove();
        EXPECT_TRUE(seams.dialogs->shown.isEmpty()) << qPrintable(seams.dialogs->texts().join(u'|'));
        EXPECT_NE(moved->recNo(), rowBefore);
        EXPECT_EQ(moved->changeCount(), 0) << "Cancela left something pending";
        // The qualified call runs RegisterForm's own exit handler, without virtual dispatch to a
        // screen's override.
        screen->RegisterForm::bntsairClick();
    }
    // Nothing half-typed reached the database.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM ENTURMACAO")), 2);
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIO WHERE MATRICULA IS NULL")), 0);
}

TEST_F(RegisterRulesTest, ASearchBoxShowsTheFilterInForceAndClosingLiftsIt)
{
    int checked = 0;
    for (const auto& [name, screen] : everyRegister()) {
        SCOPED_TRACE(name);
        show(screen);
        // Registers whose search box is hidden are skipped; checked counts the rest, and more than
        // ten must qualify.
        if (!screen->Editbusca->isVisibleTo(screen))
            continue;
        ++checked;
        // A keystroke refused while a row is typed leaves nothing behind in the box.
        if (screen->bntnovo->isEnabled()) {
            QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
            if (screen->dataSource->dataSet()->isEditing()) {
                seams.dialogs->shown.clear();
                QTest::keyClicks(screen->Editbusca, QStringLiteral("z"));
                EXPECT_EQ(screen->Editbusca->text(), QString());
                EXPECT_EQ(seams.dialogs->texts(),
                          QStringList{QStringLiteral("Salve ou cancele as operações antes de pesquisar.")});
                QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
            }
        }
        QTest::keyClicks(screen->Editbusca, QStringLiteral("z"));
        // A typed lower-case letter is expected in the box as upper case.
        EXPECT_EQ(screen->Editbusca->text(), QStringLiteral("Z"));
        // The filters it set on what it lists go too: the request screen's vacancy match, say.
        std::vector<db::ClientDataSet*> own{screen->dataSource->dataSet()};
        for (DetailLines* lines : screen->findChildren<DetailLines*>())
            own.push_back(lines->dataSource->dataSet());
        for (const ui::DBGrid* grid : screen->findChildren<ui::DBGrid*>())
            if (grid->window() == screen)
                own.push_back(grid->gridModel()->dataSet());
        screen->RegisterForm::bntsairClick();
        EXPECT_FALSE(screen->isVisible());
        // Closing must empty the box as well as lift the filter of each collected dataset.
        EXPECT_EQ(screen->Editbusca->text(), QString());
        for (const db::ClientDataSet* each : own)
            EXPECT_FALSE(each->filtered()) << qPrintable(each->objectName());
    }
    EXPECT_GT(checked, 10);
}

TEST_F(RegisterRulesTest, ASearchScreenHandsItsFilterToTheRegisterBeneathOrLiftsIt)
{
    execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, NOME_ALUNO) VALUES (1, 'ANA')"));
    execute(QStringLiteral("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO) VALUES (1, 'ANA')"));
    reread();
    // rows is a pointer to a TDM member, so each case names which shared dataset to watch; kept
    // says whether its filter must survive leaving the search.
    const struct {
        const char* search;
        const char* beneath; // the screen it is opened over; none: from a menu
        const char* box;     // typed into, else the button pressed
        const char* leave;
        db::ClientDataSet* TDM::*rows;
        bool kept;
    } cases[] = {
        {"TFormPesquisaEncaminhamento", "TFormCadastroEncaminhamento", "edtpesquisa", "btn_sair", &TDM::cdsaluno, true},
        {"TFormPesquisaEncaminhamento", "TFormCadastroVagas", "edtpesquisa", "btn_sair", &TDM::cdsaluno, false},
        {"TFormPesquisaEncaminhamentoAvancada", "TFormCadastroEncaminhamento", "edtbuscanome", "btSair", &TDM::cdsaluno,
         true},
        {"TFormPesquisaEncaminhamentoAvancada", nullptr, "edtbuscanome", "btSair", &TDM::cdsaluno, false},
        {"TFormPesquisaCadastroEscolar", "TFormCadastroAlunoAnual", "edtbuscanome", "btSair",
         &TDM::cds_cad_escolar_anual, true},
        {"TFormPesquisaCadastroEscolar", nullptr, "edtbuscanome", "btSair", &TDM::cds_cad_escolar_anual, false},
        {"TFormRHFreqPesquisa", "TFormRHFreqCadastro", "btnconsultar", "bntsair", &TDM::cds_rh_freq, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.search) + " over " + (c.beneath ? c.beneath : "a menu"));
        // The register beneath is opened first so the search opens over it; a null beneath stands
        // for opening from a menu.
        QWidget* register_ = c.beneath ? open(c.beneath) : nullptr;
        if (register_)
            show(register_);
        QWidget* search = open(c.search);
        show(search);
        // Reads the watched dataset from the data module through the member pointer.
        db::ClientDataSet* rows = dm.get()->*c.rows;
        // If the named control is a line edit, typing "a" filters; otherwise the name is taken as
        // a button, as with btnconsultar, and pressed.
        if (auto* box = search->findChild<QLineEdit*>(QString::fromLatin1(c.box)))
            QTest::keyClicks(box, QStringLiteral("a"));
        else
            QTest::mouseClick(pushButton(search, c.box), Qt::LeftButton);
        // Checked first so a false result below comes from leaving, not from a search that never
        // filtered.
        ASSERT_TRUE(rows->filtered());
        QTest::mouseClick(pushButton(search, c.leave), Qt::LeftButton);
        EXPECT_FALSE(search->isVisible());
        EXPECT_EQ(rows->filtered(), c.kept);
        // Only with a register beneath: closing it must lift any filter the search handed over.
        if (auto* beneath = qobject_cast<RegisterForm*>(register_)) {
            beneath->RegisterForm::bntsairClick();
            EXPECT_FALSE(rows->filtered()) << "the register lifts what it was handed";
        }
        settle();
    }
}

TEST_F(RegisterRulesTest, TheClassRegistersSearchDoesNotLimitClassEnrolment)
{
    // Three classes, 1A, 1B and 2A, so typing "1" in the class register's search leaves 2 of the
    // 3.
    for (int id = 1; id <= 3; ++id)
        execute(QStringLiteral("INSERT INTO TURMAS (ID, TURMA) VALUES (%1, '%2')")
                    .arg(id)
                    .arg(QStringList{"1A", "1B", "2A"}[id - 1]));
    reread();
    auto* enrolment = static_cast<TFormCadastroEnturmacao*>(open("TFormCadastroEnturmacao"));
    show(enrolment);
    // SpeedButton1 is expected to open the class register as a child of the enrolment screen,
    // which is how findChild finds it.
    QTest::mouseClick(enrolment->SpeedButton1, Qt::LeftButton);
    auto* classes = enrolment->findChild<TFormCadastroTurmas*>();
    ASSERT_NE(classes, nullptr);
    QTest::keyClicks(classes->Editbusca, QStringLiteral("1"));
    EXPECT_EQ(dm->cds_turmas->recordCount(), 2);
    classes->bntsairClick();
    // Closing the class register must bring cds_turmas back to all three classes.
    EXPECT_EQ(dm->cds_turmas->recordCount(), 3);
    // Shown again, its box and its list agree.
    QTest::mouseClick(enrolment->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(classes->Editbusca->text(), QString());
    EXPECT_EQ(dm->cds_turmas->recordCount(), 3);
    classes->bntsairClick();
    enrolment->bntsairClick();
}

TEST_F(RegisterRulesTest, ThePupilSearchBelongsToItsGroupAndThePrintoutListsEveryPupil)
{
    execute(QStringLiteral("INSERT INTO ENTURMACAO (ID) VALUES (1)"));
    execute(QStringLiteral("INSERT INTO ENTURMACAO (ID) VALUES (2)"));
    const QStringList names{"ANA", "BETO", "CAIO", "DORA", "EVA"};
    for (int code = 1; code <= 5; ++code) {
        execute(QStringLiteral("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO) VALUES (%1, '%2')")
                    .arg(code)
                    .arg(names[code - 1]));
        // Pupils 1 and 2, ANA and BETO, go to group 1; pupils 3 to 5, CAIO, DORA and EVA, go to
        // group 2.
        execute(QStringLiteral("INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (%1, %2)")
                    .arg(code <= 2 ? 1 : 2)
                    .arg(code));
    }
    reread();
    auto* screen = static_cast<TFormCadastroEnturmacao*>(open("TFormCadastroEnturmacao"));
    show(screen);
    ASSERT_TRUE(dm->cdscabeca->locate(QStringLiteral("ID"), qint64(1)));
    QTest::keyClicks(screen->Editbusca, QStringLiteral("a"));
    // In group 1, "a" matches ANA but not BETO, so one pupil is left, and DBText1 is expected to
    // show that count.
    EXPECT_EQ(dm->cdscorpo->recordCount(), 1);
    EXPECT_EQ(screen->DBText1->text(), QStringLiteral("1"));

    // Another group shows all of its pupils, under an empty box.
    screen->DBGrid2->setCurrentIndex(screen->DBGrid2->model()->index(dm->cdscabeca->recNo() == 0 ? 1 : 0, 0));
    settle();
    EXPECT_EQ(dm->cdscabeca->asInteger(QStringLiteral("ID")), 2);
    EXPECT_EQ(screen->Editbusca->text(), QString());
    EXPECT_EQ(dm->cdscorpo->recordCount(), 3);
    EXPECT_EQ(screen->DBText1->text(), QStringLiteral("3"));

    // Printing lifts a search typed for the group: the class list is the whole class.
    QTest::keyClicks(screen->Editbusca, QStringLiteral("c"));
    EXPECT_EQ(dm->cdscorpo->recordCount(), 1);
    // Queued at zero delay so it runs once events are processed after the print button is clicked,
    // closing any visible PreviewWindow the print shows.
    QTimer::singleShot(0, [] {
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (qobject_cast<report::PreviewWindow*>(shown) && shown->isVisible())
                shown->close();
    });
    QTest::mouseClick(screen->bntimprimir, Qt::LeftButton);
    EXPECT_EQ(screen->Editbusca->text(), QString());
    EXPECT_FALSE(dm->cdscorpo->filtered());
    EXPECT_EQ(dm->cdscorpo->recordCount(), 3);
    screen->bntsairClick();
}

TEST_F(RegisterRulesTest, AnInvalidCpfStopsTheSaveOnce)
{
    // The row starts with an empty CPF, so the count of non-empty CPFs tells whether any save
    // reached the database.
    execute(QStringLiteral("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO, CPF) VALUES (1, 'CARLA DIAS', '')"));
    reread();
    auto* screen = static_cast<TFormCadastroAlunoAnual*>(open("TFormCadastroAlunoAnual"));
    show(screen);
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    QTest::mouseClick(screen->bnteditar, Qt::LeftButton);
    screen->dbcpf->setFocus();
    QTest::keyClicks(screen->dbcpf, QStringLiteral("52998224724"));
    seams.dialogs->shown.clear();
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    settle();
    // One message only, nothing written, the row still in editing and focus sent back to the CPF
    // box.
    EXPECT_EQ(seams.dialogs->texts(), QStringList{QStringLiteral("CPF INVÁLIDO")});
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM CAD_ESCOLAR_ANUAL WHERE CPF <> ''")), 0);
    EXPECT_TRUE(dm->cds_cad_escolar_anual->isEditing());
    EXPECT_TRUE(screen->dbcpf->hasFocus());

    // Leaving the box for another box still tests it there.
    seams.dialogs->shown.clear();
    // Focus leaving the box is expected to run the same check as the save.
    screen->dbnome->setFocus();
    settle();
    EXPECT_EQ(seams.dialogs->texts(), QStringList{QStringLiteral("CPF INVÁLIDO")});

    // A valid number is saved, with the one success message.
    screen->dbcpf->setFocus();
    screen->dbcpf->selectAll();
    // Selecting all first replaces the refused number; this one differs from it only in the last
    // digit.
    QTest::keyClicks(screen->dbcpf, QStringLiteral("52998224725"));
    seams.dialogs->shown.clear();
    QTest::mouseClick(screen->bntgravar, Qt::LeftButton);
    settle();
    // Only the success message: no second CPF message follows the save.
    EXPECT_EQ(seams.dialogs->texts(), QStringList{QStringLiteral("Registro salvo com sucesso!")});
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT COUNT(*) FROM CAD_ESCOLAR_ANUAL WHERE CPF <> ''")), 1);
    screen->bntsairClick();
}

TEST_F(RegisterRulesTest, MessagesNameTheControlsCaption)
{
    int checked = 0;
    for (const auto& [name, screen] : everyRegister()) {
        show(screen);
        if (!screen->bntnovo->isEnabled())
            continue;
        QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
        if (!screen->dataSource->dataSet()->isEditing())
            continue;
        for (ui::DBEdit* box : screen->findChildren<ui::DBEdit*>()) {
            const db::Field* field = box->link()->field();
            // Only enabled, writable boxes bound to a data field are tried.
            if (!box->isEnabled() || box->isReadOnly() || !field || field->kind != db::FieldKind::Data)
                continue;
            const QString caption = box->link()->caption();
            SCOPED_TRACE(std::string(name) + " " + qPrintable(box->objectName()));
            EXPECT_FALSE(caption.isEmpty());
            QString typed;
            // Masked boxes get "1", leaving the mask unfilled; text fields of width 1 to 299 get
            // one character over their width, so width 100 gets 101 sevens. Other boxes are
            // skipped.
            if (box->hasEditMask())
                typed = QStringLiteral("1"); // half a date, phone or number
            else if (field->isText() && field->width > 0 && field->width < 300)
                typed = QString(field->width + 1, u'7');
            else
                continue;
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, typed);
            seams.dialogs->shown.clear();
            // flush must refuse the text and raise exactly one message.
            EXPECT_FALSE(box->flush());
            ASSERT_EQ(seams.dialogs->shown.size(), 1);
            const QString said = seams.dialogs->shown.front().text;
            EXPECT_TRUE(said.contains(caption)) << qPrintable(said);
            // When caption and field name differ, the field name must not remain in the message
            // once the caption is removed, so a caption that itself contains the name does not
            // trip the check.
            if (caption != field->name) {
                EXPECT_FALSE(QString(said).remove(caption).contains(field->name)) << qPrintable(said);
            }
            EXPECT_FALSE(said.contains(QStringLiteral("1 caracteres")));
            ++checked;
            // Clears the box and flushes it so the next box starts with no refused text pending.
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            box->flush();
        }
        QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
        screen->RegisterForm::bntsairClick();
    }
    // More than twenty boxes across every register must have been tried.
    EXPECT_GT(checked, 20);
}

TEST_F(RegisterRulesTest, DeletingSaysWhatGoesWithTheRow)
{
    // Group 1 has class 1B at CMEI GIRASSOL and pupils 1 and 2; group 2 and pupil 3 belong to
    // nothing, so only group 1 and pupil 1 get a leading explanation.
    execute(QStringLiteral("INSERT INTO TURMAS (ID, TURMA) VALUES (1, '1B')"));
    execute(QStringLiteral("INSERT INTO ESCOLA (ID_ESCOLA, ESCOLA) VALUES (1, 'CMEI GIRASSOL')"));
    execute(QStringLiteral("INSERT INTO ENTURMACAO (ID, ID_TURMAS, ID_ESCOLA) VALUES (1, 1, 1)"));
    execute(QStringLiteral("INSERT INTO ENTURMACAO (ID) VALUES (2)"));
    for (int code = 1; code <= 3; ++code) {
        execute(QStringLiteral("INSERT INTO CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO) VALUES (%1, 'ALUNO %1')").arg(code));
        if (code <= 2)
            execute(QStringLiteral("INSERT INTO ENTURMACAO_DETALHES (ID, ID_ALUNO) VALUES (1, %1)").arg(code));
    }
    reread();
    const struct {
        const char* screen;
        const char* key;
        qint64 id;
        const char* question; // the start of the question, before "Deseja Excluir o cadastro?"
    } cases[] = {
        {"TFormCadastroEnturmacao", "ID", 1,
         "Esta turma tem 2 aluno(s) enturmado(s): as 2 linha(s) de alunos serão excluídas com ela.\n\n"},
        {"TFormCadastroEnturmacao", "ID", 2, ""},
        {"TFormCadastroAlunoAnual", "CODIGO", 1,
         "Este aluno está enturmado em: 1B - CMEI GIRASSOL.\nA linha dele na enturmação ficará sem aluno.\n\n"},
        {"TFormCadastroAlunoAnual", "CODIGO", 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(c.id));
        auto* screen = static_cast<RegisterForm*>(open(c.screen));
        show(screen);
        ASSERT_TRUE(screen->dataSource->dataSet()->locate(QString::fromLatin1(c.key), c.id));
        seams.dialogs->shown.clear();
        // The question is answered No, so the row stays and later cases still find it.
        QTest::mouseClick(screen->bntexcluir, Qt::LeftButton); // answered No
        ASSERT_EQ(seams.dialogs->shown.size(), 1);
        EXPECT_EQ(seams.dialogs->shown.front().text,
                  QString::fromUtf8(c.question) + QStringLiteral("Deseja Excluir o cadastro?"));
        screen->bntsairClick();
    }
}

TEST_F(RegisterRulesTest, AFutureBirthDateIsPointedOutOnLeavingTheBox)
{
    const struct {
        const char* screen;
        const char* date;
        bool warned;
    } cases[] = {
        {"TFormCadastroAlunoAnual", "01012099", true},
        {"TFormCadastroAlunoAnual", "01012020", false},
        {"TFormCadastroEncaminhamento", "01012099", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.date);
        auto* screen = static_cast<RegisterForm*>(open(c.screen));
        show(screen);
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
        QTest::mouseClick(screen->bntnovo, Qt::LeftButton);
        auto* born = screen->findChild<ui::DBEdit*>(QStringLiteral("dbdatanasc"));
        auto* name = screen->findChild<ui::DBEdit*>(QStringLiteral("dbnome"));
        ASSERT_TRUE(born && name);
        born->setFocus();
        QTest::keyClicks(born, QString::fromLatin1(c.date));
        seams.dialogs->shown.clear();
        name->setFocus();
        settle();
        // The typed 01012099 is expected in the warning as 01/01/2099; the 2020 date must raise no
        // message.
        if (c.warned)
            EXPECT_EQ(seams.dialogs->texts(),
                      QStringList{QStringLiteral("A data de nascimento 01/01/2099 está no futuro: confira a data.")});
        else
            EXPECT_TRUE(seams.dialogs->shown.isEmpty());
        QTest::mouseClick(screen->bntcancelar, Qt::LeftButton);
        screen->bntsairClick();
    }
}

TEST_F(RegisterRulesTest, TheAdvancedSearchShowsTheAgeOfTheRequestItIsOn)
{
    execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, DATA_ATENDIMENTO, NOME_ALUNO, DATA_NASC) "
                           "VALUES (1, '2026-01-10', 'ANA', '2020-03-01')"));
    execute(QStringLiteral("INSERT INTO ENCAMINHAMENTO (CODIGO, DATA_ATENDIMENTO, NOME_ALUNO, DATA_NASC) "
                           "VALUES (2, '2026-01-11', 'BETO', '2023-06-15')"));
    reread();
    auto* screen = static_cast<TFormPesquisaEncaminhamentoAvancada*>(open("TFormPesquisaEncaminhamentoAvancada"));
    show(screen);
    // The expected label is built with TextoIdade from the current request's birth date and
    // Clock's today, so each check compares against whichever request is current.
    const QDate today = Clock::current().today();
    const auto ageOfCurrent = [&] { return TextoIdade(dm->cdsaluno->asDate(QStringLiteral("DATA_NASC")), today); };
    EXPECT_FALSE(screen->lb_idade->text().isEmpty());
    EXPECT_EQ(screen->lb_idade->text(), ageOfCurrent());
    screen->dbgrid_aluno->setFocus();
    // Down is expected to move to BETO and Up back; the age label must follow each move.
    QTest::keyClick(screen->dbgrid_aluno, Qt::Key_Down);
    EXPECT_EQ(dm->cdsaluno->asString(QStringLiteral("NOME_ALUNO")), QStringLiteral("BETO"));
    EXPECT_EQ(screen->lb_idade->text(), ageOfCurrent());
    QTest::keyClick(screen->dbgrid_aluno, Qt::Key_Up);
    EXPECT_EQ(screen->lb_idade->text(), ageOfCurrent());
    screen->reject();
}

TEST_F(RegisterRulesTest, ASharedPreviewOpensOverTheScreenThatAsks)
{
    QWidget* sheet = open("TFormRHFreqCadastro");
    QWidget* search = open("TFormRHFreqPesquisa");
    show(sheet);
    // The document is opened once through the registry; both previews below reuse its modeless
    // preview, which must end up parented to whichever screen asked last.
    report::ReportForm* document = documents::Registry::of(*dm).open(QStringLiteral("TFormRHFreqRelatorio"), sheet);
    documents::preview(QStringLiteral("TFormRHFreqRelatorio"), sheet);
    ASSERT_NE(documents::modelessPreview(*document), nullptr);
    EXPECT_EQ(documents::modelessPreview(*document)->parentWidget(), sheet);
    // Hidden before the second request, so being visible afterwards comes from that request.
    documents::modelessPreview(*document)->hide();
    show(search);
    documents::preview(QStringLiteral("TFormRHFreqRelatorio"), search);
    report::PreviewWindow* preview = documents::modelessPreview(*document);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->parentWidget(), search);
    EXPECT_TRUE(preview->isVisible());
    preview->close();
}

TEST_F(RegisterRulesTest, TheColumnsAScreenIsAboutShowWithoutScrollingSideways)
{
    const struct {
        const char* screen;
        const char* grid;
        QStringList titles;
    } cases[] = {
        {"TFormRHFreqPesquisa", "dbgrid_aluno", {"MES", "LOCA TRABALHO"}},
        {"TFormPesquisaEncaminhamentoAvancada", "dbgrid_aluno", {"SERIE", "TURNO"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        QWidget* screen = open(c.screen);
        show(screen);
        auto* grid = screen->findChild<ui::DBGrid*>(QString::fromLatin1(c.grid));
        ASSERT_NE(grid, nullptr);
        for (const QString& title : c.titles) {
            int column = -1;
            // The column is found by header text; if titles repeated, the last match would win.
            for (int i = 0; i < grid->model()->columnCount(); ++i)
                if (grid->model()->headerData(i, Qt::Horizontal).toString() == title)
                    column = i;
            ASSERT_GE(column, 0) << qPrintable(title);
            // The column's right edge, its viewport position plus width, must not pass the
            // viewport's width.
            EXPECT_LE(grid->columnViewportPosition(column) + grid->columnWidth(column), grid->viewport()->width())
                << qPrintable(title);
        }
        screen->hide();
    }

    // A long name in the history's heading wraps; the window keeps to the desktop.
    const QString name = QStringList(32, QStringLiteral("NOMELONGO")).join(u' ').left(255);
    RecordHistoryWindow history(dm->conexao, QStringLiteral("ENCAMINHAMENTO"), QStringLiteral("1"),
                                QStringLiteral("Encaminhamento nº 1: ") + name, window.get());
    history.show();
    settle();
    // 1366 is the width limit both the window frame and its minimum size hint must keep to.
    EXPECT_LE(history.frameGeometry().width(), 1366);
    EXPECT_LE(history.minimumSizeHint().width(), 1366);
    // Every column, the server's login and address among them, is seen without sideways
    // scrolling.
    const QAbstractItemModel* columns = history.dbhistorico->model();
    QStringList titles;
    for (int i = 0; i < columns->columnCount(); ++i) {
        titles << columns->headerData(i, Qt::Horizontal).toString();
        EXPECT_LE(history.dbhistorico->columnViewportPosition(i) + history.dbhistorico->columnWidth(i),
                  history.dbhistorico->viewport()->width())
            << qPrintable(titles.last());
    }
    // Both titles must be present among the columns just checked.
    EXPECT_TRUE(titles.contains(QStringLiteral("Login no banco")) && titles.contains(QStringLiteral("IP no servidor")))
        << qPrintable(titles.join(u'|'));
    history.close();
}

} // namespace
