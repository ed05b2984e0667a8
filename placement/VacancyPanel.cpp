/*
 * Builds the vacancy panel over the shared vacancies dataset DM->cdsvagas: an editable grid in the
 * constructor and, through buildSearchTab, a search box, a school, grade and shift group and a
 * read-only list. Every widget binds to the one data source ds_vagas, so a filter set on the
 * dataset changes the rows of both grids at once. Every search and showMatch goes through
 * filterVacancies, which first calls store so that a pending count is written before the rows
 * change. A count edited in db_vagas is posted and written back when the current cell moves to
 * another column, and store covers a row that is left by any other move.
 */
#include "placement/VacancyPanel.h"

#include "common/FixedLists.h"
#include "data/U_Modulo.h"
#include "data/dataset/Filter.h"
#include "widgets/DBGrid.h"
#include "widgets/DataActions.h"
#include "widgets/GridSamples.h"
#include "widgets/SearchControls.h"
#include "widgets/UpperCaseInput.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Joins three equality tests with "and" on the lowercase columns escola, serie and turno; the
// Filtrar button and showMatch both use it, so the same three values give the same rows either
// way.
db::Filter schoolGradeShift(const QString& school, const QString& grade, const QString& shift)
{
    return db::Filter::equals(QStringLiteral("escola"), school)
        .andEquals(QStringLiteral("serie"), grade)
        .andEquals(QStringLiteral("turno"), shift);
}

} // namespace

// The panel owns only this data source; the rows belong to DM->cdsvagas and are shared with every
// other view of that dataset.
VacancyPanel::VacancyPanel(QWidget* parent)
    : QWidget(parent)
    , ds_vagas(new db::DataSource(DM->cdsvagas, this))
{
    ds_vagas->setObjectName(QStringLiteral("ds_vagas"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QLabel(QStringLiteral("VAGAS DISPONIVEIS"), this);
    bar->setObjectName(QStringLiteral("pnlVagasDisponiveis"));
    bar->setAlignment(Qt::AlignCenter);
    bar->setStyleSheet(QStringLiteral("background: #0066cc; color: white; font-weight: bold; padding: 2px;"));
    rows->addWidget(bar);

    db_vagas = new ui::DBGrid(QStringLiteral("db_vagas"), this);
    // The current index moves cell by cell, and the column-change handler below compares the
    // current cell with the previous one.
    db_vagas->setSelectionBehavior(QAbstractItemView::SelectItems);
    db_vagas->setShowsEveryColumn(true);
    // Only the counts are the clerk's to correct here; the school, shift and grade make
    // the match of every later request.
    const QStringList count{ui::samples::count};
    // Each entry gives the field, its heading, sample values and, on the two count columns only,
    // centred alignment and a true flag; the school, shift and grade columns take their samples
    // from the fixed lists.
    db_vagas->bind(ds_vagas, {{QStringLiteral("QTD_VAGAS"), QStringLiteral("QTD"), count, Qt::AlignCenter, true},
                              {QStringLiteral("ESCOLA"), QStringLiteral("ESCOLA"), FixedLists::schoolNames()},
                              {QStringLiteral("TURNO"), QStringLiteral("TURNO"), FixedLists::shifts()},
                              {QStringLiteral("SERIE"), QStringLiteral("SERIE"), FixedLists::grades()},
                              {QStringLiteral("Q_MAT_1"), QStringLiteral("TOTAL"), count, Qt::AlignCenter, true}});
    // The view has committed a typed cell before it reports the move to another column.
    connect(db_vagas->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // Runs only when both cells are valid and their columns differ: a move from row 2,
                // column 0 to row 3, column 0 does nothing here, and store handles that case.
                if (previous.isValid() && current.isValid() && current.column() != previous.column())
                    db_vagasColExit();
            });
    rows->addWidget(db_vagas);
}

void VacancyPanel::buildSearchTab(QWidget* tab)
{
    // Precondition: the tab must already carry a QVBoxLayout, because every widget of the tab is
    // added to the layout this cast returns.
    auto* column = qobject_cast<QVBoxLayout*>(tab->layout());
    column->addWidget(new QLabel(QStringLiteral("Pesquisar por Escola - %"), tab));
    edt_busca_vagas = new QLineEdit(tab);
    edt_busca_vagas->setObjectName(QStringLiteral("edt_busca_vagas"));
    column->addWidget(edt_busca_vagas);
    // Each change of the upper-cased text filters on escola starting with it, so typing "ESC"
    // keeps only the rows whose school begins with ESC.
    ui::keepUpperCase(edt_busca_vagas, [this](const QString& text) {
        filterVacancies(db::Filter::startsWith(QStringLiteral("escola"), text));
    });

    auto* group = new QGroupBox(QStringLiteral("ESCOLA E SERIE E TURNO"), tab);
    auto* groupRows = new QVBoxLayout(group);
    QStringList schools = FixedLists::schoolNamesWithoutOthers();
    edt_nome_escola = SearchControls::listBox(group, QStringLiteral("edt_nome_escola"), schools);
    edt_nome_serie = SearchControls::listBox(group, QStringLiteral("edt_nome_serie"), FixedLists::grades());
    edt_nome_turno = SearchControls::listBox(group, QStringLiteral("edt_nome_turno"), FixedLists::shifts());
    filtrar1 = SearchControls::plainButton(group, QStringLiteral("filtrar1"), QStringLiteral("Filtrar"));
    for (QWidget* w : std::initializer_list<QWidget*>{edt_nome_escola, edt_nome_serie, edt_nome_turno, filtrar1})
        groupRows->addWidget(w);
    column->addWidget(group);
    // The three boxes are read when the button is clicked, so the filter matches what they show at
    // that moment.
    connect(filtrar1, &QPushButton::clicked, this, [this] {
        filterVacancies(schoolGradeShift(edt_nome_escola->currentText(), edt_nome_serie->currentText(),
                                         edt_nome_turno->currentText()));
    });

    dbgrid_vagas = new ui::DBGrid(QStringLiteral("dbgrid_vagas"), tab);
    // This list is read-only over the same rows as db_vagas; counts can only be corrected in the
    // panel grid.
    dbgrid_vagas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrid_vagas->setShowsEveryColumn(true);
    dbgrid_vagas->bind(ds_vagas, {{QStringLiteral("QTD_VAGAS"), QStringLiteral("QTD_VAGAS"), {ui::samples::count}},
                                  {QStringLiteral("ESCOLA"), QStringLiteral("ESCOLA"), FixedLists::schoolNames()},
                                  {QStringLiteral("SERIE"), QStringLiteral("SERIE"), FixedLists::grades()},
                                  {QStringLiteral("TURNO"), QStringLiteral("TURNO"), FixedLists::shifts()}});
    column->addWidget(dbgrid_vagas, 1);
}

void VacancyPanel::showMatch(const QString& school, const QString& grade, const QString& shift)
{
    // Goes through filterVacancies and so stores any pending count first, just as the panel's own
    // searches do.
    filterVacancies(schoolGradeShift(school, grade, shift));
}

void VacancyPanel::filterVacancies(const db::Filter& filter)
{
    store(); // a count being typed is stored, not lost to the new filter
    // The filter is set on the shared dataset itself, so it also narrows the rows of every other
    // view bound to DM->cdsvagas.
    ui::setFilter(DM->cdsvagas, filter);
}

void VacancyPanel::db_vagasColExit()
{
    // The work runs inside ui::guarded; an inactive or empty dataset is left untouched.
    ui::guarded([] {
        db::ClientDataSet* vacancies = DM->cdsvagas;
        if (!vacancies->isActive() || vacancies->isEmpty())
            return;
        // Putting the current row into edit and posting it at once makes sure a value typed in the
        // grid is posted before writeBack sends it to the database.
        vacancies->edit();
        vacancies->post();
        ui::writeBack(vacancies);
    });
}

void VacancyPanel::store()
{
    // A count left only by moving to another row is still waiting in the dataset: it is
    // stored before the vacancies are read again or closed, so that it is not lost.
    ui::guarded([] {
        db::ClientDataSet* vacancies = DM->cdsvagas;
        if (!vacancies->isActive())
            return;
        // Posts without the empty check that db_vagasColExit makes, and calls writeBack only when
        // changeCount shows pending changes, so calling store with nothing typed writes nothing.
        vacancies->post();
        if (vacancies->changeCount() > 0)
            ui::writeBack(vacancies);
    });
}
