/*
 * Builds a line grid with a column of four line buttons beside it, and drives the lines dataset
 * through them. Incluir opens the dataset if needed, then inserts and posts a line at once,
 * remembers it in m_added and puts it back in edit. Cancela cancels, and removes that line if it
 * is still current. Apagar removes the current line after a question and writes the master back.
 * Salvar runs the register's check, posts master and line, writes the master back and emits saved.
 * Each dataset step runs inside ui::guarded.
 */
#include "registers/DetailLines.h"

#include "common/Dialogs.h"
#include "data/dataset/ClientDataSet.h"
#include "data/dataset/DataSource.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DataActions.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

DetailLines::DetailLines(QWidget* parent, const Definition& definition)
    : QWidget(parent)
    , dataSource(new db::DataSource(definition.dataSet, this))
    , grid(new ui::DBGrid(definition.gridName, this))
    , m_definition(definition)
    , m_buttons(new QWidget(this))
{
    setObjectName(definition.name);
    dataSource->setObjectName(definition.dataSourceName);
    // Lines are typed only through the entry controls the register adds, never in the grid cells.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->bind(dataSource, definition.columns);
    auto* column = new QVBoxLayout(m_buttons);
    column->setContentsMargins(0, 0, 0, 0);
    auto add = [&](const CommandButton& declared) {
        auto* made = new QPushButton(declared.caption, m_buttons);
        made->setObjectName(declared.name);
        made->setAutoDefault(false);
        column->addWidget(made);
        return made;
    };
    insertButton = add(definition.insert);
    cancelButton = add(definition.cancel);
    deleteButton = add(definition.remove);
    saveButton = add(definition.save);
    ui::discardsTyping(cancelButton);
    column->addStretch();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(grid, 1);
    row->addWidget(m_buttons);

    connect(insertButton, &QPushButton::clicked, this, &DetailLines::insertLine);
    connect(cancelButton, &QPushButton::clicked, this, &DetailLines::cancelLine);
    connect(deleteButton, &QPushButton::clicked, this, &DetailLines::deleteLine);
    connect(saveButton, &QPushButton::clicked, this, &DetailLines::saveLines);
    // Starts in browse state; entry controls added later stay enabled until the next state switch
    // disables them.
    lineBrowseState();
}

void DetailLines::lineBrowseState()
{
    for (QPushButton* on : {insertButton, deleteButton})
        on->setEnabled(true);
    for (QPushButton* off : {cancelButton, saveButton})
        off->setEnabled(false);
    for (QWidget* control : m_entryControls)
        control->setEnabled(false);
}

void DetailLines::lineEditState()
{
    for (QPushButton* off : {insertButton, deleteButton})
        off->setEnabled(false);
    for (QPushButton* on : {cancelButton, saveButton})
        on->setEnabled(true);
    for (QWidget* control : m_entryControls)
        control->setEnabled(true);
}

void DetailLines::insertLine()
{
    // The line is posted at once: it waits among the pending lines of the row until
    // "Salvar" stores them, and is edited from there on, so its controls take typing.
    const bool added = ui::guarded([this] {
        if (!lines()->isActive())
            lines()->open();
        lines()->insert();
        lines()->post();
        m_added = lines()->recordAt(lines()->recNo());
        lines()->edit();
    });
    // When ui::guarded reports a failure, the buttons stay as they were.
    if (added)
        lineEditState();
}

bool DetailLines::addedLineIsCurrent() const
{
    return m_added.isValid() && lines()->isActive() && lines()->recordAt(lines()->recNo()) == m_added;
}

void DetailLines::cancelLine()
{
    // "Cancela" undoes "Incluir" too: the line it added goes rather than stay empty.
    ui::guarded([this] {
        lines()->cancel();
        // cancel ends the edit first; only then is the current record compared with m_added, so a
        // line that was already there is kept and only the one Incluir added is removed.
        if (addedLineIsCurrent())
            lines()->remove();
    });
    // m_added is cleared and browse state restored even when the dataset steps failed.
    m_added = {};
    lineBrowseState();
}

void DetailLines::deleteLine()
{
    if (!Dialogs::current().question(QStringLiteral("Excluir Cadastro"), QStringLiteral("Deseja Excluir o cadastro?"),
                                     Dialogs::Icon::Question))
        return;
    ui::guarded([this] {
        lines()->remove();
        // The deletion is written back through the master at once, without waiting for Salvar; the
        // buttons' state is left unchanged.
        ui::writeBack(lines()->master());
    });
}

void DetailLines::saveLines()
{
    // A check that returns false stops before any dataset is touched, and the buttons keep their
    // edit state.
    if (m_saveCheck && !m_saveCheck())
        return;
    bool stored = false;
    ui::guarded([&] {
        // A row still being typed goes with its lines.
        if (lines()->master()->isEditing())
            lines()->master()->post();
        // edit followed by post commits what the current line holds, whether or not it was already
        // in edit mode.
        lines()->edit();
        lines()->post();
        stored = ui::writeBack(lines()->master());
        if (stored)
            Dialogs::current().information(QStringLiteral("Registro salvo com sucesso!"));
    });
    // On a failed write m_added stays, so a later Cancela can still remove the unstored line; the
    // buttons return to browse either way.
    if (stored)
        m_added = {};
    lineBrowseState();
    if (stored)
        emit saved();
}
