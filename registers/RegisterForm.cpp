/*
 * Implements the shared register screen. The constructor builds the buttons, banner, grid, data
 * controls, search row and detail lines from a Definition. showEvent opens or rereads the shared
 * dataset, puts the buttons in browse state and guards row moves. The button slots drive the
 * dataset through insert, edit, cancel, post and remove, switching between ativabtn (browse) and
 * desativabtn (typing). Saving runs its checks in a fixed order before posting, and closing
 * settles refused changes and lifts filters. Virtual hooks let a register add its own steps at
 * each stage.
 */
#include "registers/RegisterForm.h"

#include "common/AccessLevel.h"
#include "common/Dialogs.h"
#include "data/U_Modulo.h"
#include "data/dataset/Filter.h"
#include "registers/DuplicateQuestion.h"
#include "widgets/CloseLock.h"
#include "widgets/CpfCheck.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBNavigator.h"
#include "widgets/DataActions.h"
#include "widgets/DataControl.h"
#include "widgets/EnterMovesFocus.h"
#include "widgets/FieldLink.h"
#include "widgets/SearchBox.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>

RegisterForm::RegisterForm(QWidget* parent, const Definition& definition)
    : QDialog(parent)
    , m_definition(definition)
    , m_closeLock(new ui::CloseLock(this))
{
    setObjectName(definition.objectName);
    setWindowTitle(definition.caption);
    m_closeLock->setLocked(definition.lockedCloseBox);
    dataSource = new db::DataSource(definition.dataSet, this);
    dataSource->setObjectName(definition.dataSourceName);
    // This is recorded before anything here opens the dataset; showEvent's ativabanco does that
    // later.
    m_openedHere = !definition.dataSet->isActive();
    // Only registers that declare duplicate fields get the question; bntgravarClick checks for
    // null.
    if (definition.duplicates)
        m_duplicateQuestion = new DuplicateQuestion(definition.dataSet, *definition.duplicates, this);
    buildButtons();
    PnlPadrao = new QLabel(m_definition.title, this);
    PnlPadrao->setObjectName(QStringLiteral("PnlPadrao"));
    PnlPadrao->setAlignment(Qt::AlignCenter);
    PnlPadrao->setStyleSheet(QStringLiteral("color: red; font: bold 18pt 'Liberation Sans';"));
    DBGrid1 = new ui::DBGrid(definition.gridName, this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (!definition.showsGrid)
        DBGrid1->hide();
    // With no declared columns the grid stays unbound.
    if (!definition.gridColumns.empty())
        DBGrid1->bind(dataSource, definition.gridColumns);
    QWidget* body = new QWidget(this);
    body->setObjectName(QStringLiteral("pnlDados"));
    m_dataLayout = new QGridLayout(body);
    buildBody();
    layOut(body, buildSearch());
    // Lines declared with a negative page go to the side area under the grid; others go under
    // their tab's controls.
    for (const DetailLines::Definition& lines : definition.details) {
        auto* made = new DetailLines(this, lines);
        // The lines' own save is held to the same canSave hook as the register's.
        made->setSaveCheck([this] { return canSave(); });
        // Lines are stored with the row still being typed above them: that row is then
        // stored too, and its buttons must not offer a save or a cancel of it any more.
        connect(made, &DetailLines::saved, this, [this] {
            if (!dataSet()->isEditing())
                ativabtn();
        });
        m_details.push_back(made);
        if (lines.page >= 0)
            addToPage(lines.page, made);
        else
            m_sideArea->addWidget(made, 2);
    }
    resize(546, 515);
}

QWidget* RegisterForm::requiredControl() const
{
    // "-" means no control is required, and an empty setting falls back to the first DBEdit among
    // the entry controls, in the order they were added. A named control that does not exist also
    // yields null.
    if (m_definition.required == QLatin1String("-"))
        return nullptr;
    if (!m_definition.required.isEmpty())
        return findChild<QWidget*>(m_definition.required);
    for (QWidget* entry : m_entryControls)
        if (qobject_cast<ui::DBEdit*>(entry))
            return entry;
    return nullptr;
}

void RegisterForm::stamp()
{
    if (!m_definition.stamp.isEmpty())
        ui::stampRow(dataSet(), m_definition.stamp);
}

bool RegisterForm::levelAbove(int level)
{
    // The comparison is strict: for level 2, a user at level 3 passes and one at level 2 is
    // refused.
    if (nivel_acesso > level)
        return true;
    Dialogs::current().error(QStringLiteral("Voce Nao tem Permissão\nChame o Administrador "),
                             QStringLiteral("Sem Permissão"));
    return false;
}

void RegisterForm::ativabanco()
{
    dataSet()->open();
}

void RegisterForm::desativabanco()
{
    dataSet()->close();
}

void RegisterForm::ativabtn()
{
    for (QPushButton* on : {bntnovo, bnteditar, bntexcluir, bntsair})
        on->setEnabled(true);
    for (QPushButton* off : {bntcancelar, bntgravar})
        off->setEnabled(false);
    for (QPushButton* own : m_ownButtons)
        own->setEnabled(true);
    // This overrides the loop above: without an id procedure or detail rows, "Novo" stays off even
    // in browse state.
    bntnovo->setEnabled(!m_definition.idProcedure.isEmpty() || m_definition.detailRows);
    for (QWidget* control : m_entryControls)
        control->setEnabled(false);
}

void RegisterForm::desativabtn()
{
    for (QPushButton* off : {bntnovo, bnteditar, bntexcluir, bntsair})
        off->setEnabled(false);
    for (QPushButton* on : {bntcancelar, bntgravar})
        on->setEnabled(true);
    for (QPushButton* own : m_ownButtons)
        own->setEnabled(false);
    for (QWidget* control : m_entryControls)
        control->setEnabled(true);
}

void RegisterForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every show reads the rows again where the register says so; otherwise an open
    // dataset is used as it stands and a closed one is opened.
    ui::guarded([this] {
        // A closed dataset is always opened. An open one is reread only when openOnShow is set.
        if (m_definition.openOnShow && dataSet()->isActive())
            dataSet()->refresh();
        else
            ativabanco();
    });
    ativabtn();
    for (DetailLines* lines : m_details)
        lines->lineBrowseState();
    // guardRowMoves runs after the lines are set up and returns at once on later shows.
    guardRowMoves();
    if (m_definition.enterMovesOn)
        ui::enterMovesFocus(this);
    // The hook runs last, so a register sees its data open and the buttons in browse state.
    afterShow();
}

void RegisterForm::bntnovoClick()
{
    if (!canInsert())
        return;
    ui::guarded([this] {
        // A detail row takes its key from its master row; any other draws a new id.
        std::optional<qint64> id;
        // The id is drawn before the insert, so if the procedure fails no row has been added.
        if (!m_definition.detailRows)
            id = DM->generateId(m_definition.idProcedure);
        dataSet()->last();
        dataSet()->insert();
        if (id)
            dataSet()->setValue(m_definition.idField, *id);
        // The stamp must follow insert and the id so it lands on the new row.
        stamp();
        desativabtn();
        if (QWidget* required = requiredControl())
            required->setFocus();
        afterInsert();
    });
}

void RegisterForm::bnteditarClick()
{
    ui::guarded([this] {
        dataSet()->edit();
        desativabtn();
        stamp();
        if (QWidget* required = requiredControl())
            required->setFocus();
        afterEdit();
    });
}

void RegisterForm::bntcancelarClick()
{
    ui::guarded([this] {
        dataSet()->cancel();
        ativabtn();
    });
}

void RegisterForm::bntgravarClick()
{
    // qobject_cast gives null for a required control that is not a line edit, which skips this
    // check. Text made only of spaces counts as empty.
    auto* required = qobject_cast<QLineEdit*>(requiredControl());
    if (required && required->text().trimmed().isEmpty()) {
        Dialogs::current().information(m_definition.requiredMessage);
        required->setFocus();
        return;
    }
    if (!dataSet()->isEditing()) {
        // The row the buttons say is being typed is gone: never report it as saved.
        Dialogs::current().error(QStringLiteral("Não há registro em edição para salvar."));
        ativabtn();
        return;
    }
    for (ui::DBEdit* edit : findChildren<ui::DBEdit*>()) {
        // The first box that refuses to hand over its text, or holds a refused CPF, takes the
        // focus and stops the save.
        if (!edit->flush() || !ui::cpfAccepted(edit)) {
            edit->setFocus();
            return;
        }
    }
    if (!requiredFieldsFilled())
        return;
    // canSave comes before the duplicate question, so the clerk is not asked about duplicates of a
    // row the register would refuse anyway.
    if (!canSave() || (m_duplicateQuestion && !m_duplicateQuestion->allowsSaving()))
        return;
    ui::guarded([this] {
        dataSet()->edit();
        beforePost();
        dataSet()->post();
        // The buttons return to browse state before the write-back, and the success message
        // appears only when the write-back is accepted.
        ativabtn();
        if (ui::writeBack(dataSet()))
            Dialogs::current().information(QStringLiteral("Registro salvo com sucesso!"));
    });
}

void RegisterForm::bntexcluirClick()
{
    if (!canDelete())
        return;
    ui::guarded([this] {
        // The write-back and the reread below run whatever the answer, even when nothing was
        // removed.
        if (Dialogs::current().question(QStringLiteral("Excluir Cadastro"), deleteQuestion(), Dialogs::Icon::Question))
            dataSet()->remove();
        // A refused write-back keeps its changes: reloading would throw them away.
        if (!ui::writeBack(dataSet()) || !m_definition.rereadAfterDelete)
            return;
        // Closing and reopening rereads the rows from the database.
        dataSet()->close();
        dataSet()->open();
    });
}

void RegisterForm::bntsairClick()
{
    m_closeLock->closeWindow();
}

void RegisterForm::EditbuscaChange(const QString& text)
{
    // Registers without a search field ignore typing. Otherwise typing "AN" keeps the rows whose
    // field starts with "AN".
    if (!m_definition.searchField.isEmpty())
        ui::setFilter(dataSet(), db::Filter::startsWith(m_definition.searchField, text));
}

void RegisterForm::closeEvent(QCloseEvent* event)
{
    // Only the register's own dataset is checked here; rows typed in the lines are left to
    // settlePendingChanges.
    if (dataSet()->isEditing()) {
        Dialogs::current().information(QStringLiteral("Salve ou cancele as operações antes de sair"));
        event->ignore();
        return;
    }
    beforeClosing();
    if (!settlePendingChanges()) {
        event->ignore();
        return;
    }
    liftFilters();
    if (m_definition.closeDataSetsOnClose)
        desativabanco();
    onClosed();
    event->accept();
    // done ends exec for a modal register.
    done(QDialog::Rejected);
}

bool RegisterForm::requiredFieldsFilled()
{
    // Said with the control's caption, before the dataset would refuse the row naming
    // its column.
    for (QWidget* control : findChildren<QWidget*>()) {
        const auto* bound = dynamic_cast<const ui::DataControl*>(control);
        // Controls that are disabled, or bound to another dataset, are skipped, as are fields that
        // are not Data fields, fields that are not required, and fields that already hold a value.
        // The first match in findChildren order is the one named.
        if (!bound || !control->isEnabled() || bound->link()->dataSet() != dataSet())
            continue;
        const db::Field* field = bound->link()->field();
        if (!field || !field->required || field->kind != db::FieldKind::Data || !db::isNull(bound->link()->value()))
            continue;
        Dialogs::current().information(QStringLiteral("O campo %1 precisa de um valor.").arg(bound->link()->caption()));
        control->setFocus();
        return false;
    }
    return true;
}

std::vector<db::ClientDataSet*> RegisterForm::typedDataSets() const
{
    // The screen's own dataset comes first, then the lines' datasets in declared order.
    std::vector<db::ClientDataSet*> typed{dataSet()};
    for (const DetailLines::Definition& lines : m_definition.details)
        typed.push_back(lines.dataSet);
    return typed;
}

bool RegisterForm::readyToMoveRow() const
{
    for (const db::ClientDataSet* each : typedDataSets()) {
        if (each->isEditing()) {
            Dialogs::current().information(QStringLiteral("Salve ou cancele as operações antes de mudar de registro."));
            return false;
        }
    }
    return true;
}

void RegisterForm::guardRowMoves()
{
    // Once, when the register's own grids and navigators all exist. Grids over other
    // datasets (a list edited in place, say) move as they always do.
    if (m_movesGuarded)
        return;
    m_movesGuarded = true;
    const std::vector<db::ClientDataSet*> typed = typedDataSets();
    // A grid or navigator is guarded when its dataset is typed here or is the master of one that
    // is. A null dataset is never guarded.
    const auto guarded = [&typed](const db::ClientDataSet* shown) {
        for (const db::ClientDataSet* each : typed)
            if (shown && (shown == each || shown == each->master()))
                return true;
        return false;
    };
    const auto guard = [this] { return readyToMoveRow(); };
    for (ui::DBGrid* grid : findChildren<ui::DBGrid*>())
        if (guarded(grid->gridModel()->dataSet()))
            grid->setMoveGuard(guard);
    for (ui::DBNavigator* navigator : findChildren<ui::DBNavigator*>())
        if (guarded(navigator->dataSet()))
            navigator->setMoveGuard(guard);
}

void RegisterForm::liftFilters()
{
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        if (ui::isSearchBox(box)) {
            // Blocking signals stops the clear from reaching EditbuscaChange, which would set a
            // fresh starts-with filter on an empty text.
            const QSignalBlocker quiet(box);
            box->clear();
        }
    }
    std::vector<db::ClientDataSet*> filtered = typedDataSets();
    // Grids of windows this one holds (a register shown beside it) are theirs to lift.
    for (const ui::DBGrid* grid : findChildren<ui::DBGrid*>())
        if (grid->window() == this && grid->gridModel()->dataSet())
            filtered.push_back(grid->gridModel()->dataSet());
    for (db::ClientDataSet* each : filtered) {
        if (!each->filtered())
            continue;
        // A closed dataset only has its filter flag dropped, since there are no rows to show
        // again.
        if (each->isActive())
            ui::clearFilter(each);
        else
            each->setFiltered(false);
    }
}

void RegisterForm::handSearchBack(db::ClientDataSet* rows)
{
    // The filter is left alone when any visible register types these rows.
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        const auto* beneath = qobject_cast<const RegisterForm*>(shown);
        if (!beneath || !beneath->isVisible())
            continue;
        const std::vector<db::ClientDataSet*> typed = beneath->typedDataSets();
        if (std::ranges::find(typed, rows) != typed.end())
            return;
    }
    if (!rows->filtered())
        return;
    if (rows->isActive())
        ui::clearFilter(rows);
    else
        rows->setFiltered(false);
}

bool RegisterForm::settlePendingChanges()
{
    // The datasets are asked about one at a time. Stopping on one leaves the later ones unasked.
    for (db::ClientDataSet* each : pendingDataSets()) {
        if (!each->isActive() || each->changeCount() == 0)
            continue;
        const int choice =
            Dialogs::current().choose(QStringLiteral("QUADRIVIO"),
                                      attention(QStringLiteral("Há alterações que o banco de dados ainda não guardou.\n"
                                                               "O que deseja fazer com elas?")),
                                      {QStringLiteral("Tentar salvar de novo"),
                                       QStringLiteral("Descartar as alterações"), QStringLiteral("Continuar na tela")},
                                      Dialogs::Icon::Warning);
        // Index 0 retries the write-back, and a failure keeps the screen open. Index 1 discards
        // the changes. Any other answer, including "Continuar na tela", keeps the screen open.
        if (choice == 0 && !ui::writeBack(each))
            return false;
        if (choice == 1)
            each->cancelUpdates();
        if (choice != 0 && choice != 1)
            return false;
    }
    return true;
}

void RegisterForm::reject()
{
    // Escape does not close a register: only "Sair" (or the close box where it works).
}
