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
    // The line is posted at once: it waits, still empty, among the pending lines of the
    // row until "Salvar" stores them.
    const bool added = ui::guarded([this] {
        if (!lines()->isActive())
            lines()->open();
        lines()->insert();
        lines()->post();
    });
    if (added)
        lineEditState();
}

void DetailLines::cancelLine()
{
    ui::guarded([this] { lines()->cancel(); });
    lineBrowseState();
}

void DetailLines::deleteLine()
{
    if (!Dialogs::current().question(QStringLiteral("Excluir Cadastro"), QStringLiteral("Deseja Excluir o cadastro?"),
                                     Dialogs::Icon::Question))
        return;
    ui::guarded([this] {
        lines()->remove();
        ui::writeBack(lines()->master());
    });
}

void DetailLines::saveLines()
{
    bool stored = false;
    ui::guarded([&] {
        lines()->edit();
        lines()->post();
        stored = ui::writeBack(lines()->master());
        if (stored)
            Dialogs::current().information(QStringLiteral("Registro salvo com sucesso!"));
    });
    lineBrowseState();
    if (stored)
        emit saved();
}
