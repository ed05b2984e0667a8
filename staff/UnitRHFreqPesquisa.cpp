/*
 * Shows the attendance history in a maximised dialog, a grid over DM->cds_rh_freq with a workplace
 * filter, a closed-months date range and a sort choice above it. Each time the dialog is shown,
 * the range resets to the first of this month through today, and the history is refreshed if open
 * or opened if not. The filter buttons each put one filter on that shared dataset, and the sort
 * button reorders it. The done override hands the search back before the dialog ends. The menu's
 * SAIR and the Sair button both close through the close lock, and both print entries open the same
 * report preview.
 */
#include "staff/UnitRHFreqPesquisa.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/FixedLists.h"
#include "common/ShortDate.h"
#include "data/U_Modulo.h"
#include "data/dataset/Filter.h"
#include "preview/DocumentPreview.h"
#include "registers/RegisterForm.h"
#include "widgets/CloseLock.h"
#include "widgets/DBGrid.h"
#include "widgets/DataActions.h"
#include "widgets/GridSamples.h"
#include "widgets/SearchControls.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The closed months from one date's month to the other's, as the history names them:
// "JANEIRO/2026", "FEVEREIRO/2026", ...
QStringList closedMonthsBetween(const QDate& from, const QDate& to)
{
    // The walk starts on the first of the start month, so a day late in that month still counts
    // it, and it takes each first of the month up to the end date. From 15 Jan 2026 to 3 Mar 2026
    // it takes 1 Jan, 1 Feb and 1 Mar, giving three names. With the start after the end, the list
    // is empty.
    QStringList names;
    for (QDate month(from.year(), from.month(), 1); month <= to; month = month.addMonths(1))
        names << FixedLists::months().at(month.month() - 1) + u'/' + QString::number(month.year());
    return names;
}

QDate readBack(const QString& text)
{
    // An invalid QDate comes back when the text does not match the short date format.
    return QDate::fromString(text, shortDateFormat());
}

} // namespace

TFormRHFreqPesquisa::TFormRHFreqPesquisa(QWidget* parent)
    : QDialog(parent)
    , m_closeLock(new ui::CloseLock(this))
{
    setObjectName(u"FormRHFreqPesquisa"_s);
    setWindowTitle(u"FormRHFreqPesquisa"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* menu = new QMenuBar(this);
    QAction* print = menu->addMenu(u"RELATORIOS"_s)->addAction(u"IMPRIMIR FREQUENCIA"_s);
    connect(print, &QAction::triggered, this, &TFormRHFreqPesquisa::imprimirClick);
    QAction* leave = menu->addAction(u"SAIR"_s);
    // The menu's SAIR goes through the close lock, as the Sair button does, rather than calling
    // close directly.
    connect(leave, &QAction::triggered, m_closeLock, &ui::CloseLock::closeWindow);

    ds_rh_freq = new db::DataSource(DM->cds_rh_freq, this);
    ds_rh_freq->setObjectName(u"ds_rh_freq"_s);
    dbgrid_aluno = new ui::DBGrid(u"dbgrid_aluno"_s, this);
    // The grid only lists and selects whole rows; nothing is typed into the history here.
    dbgrid_aluno->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrid_aluno->setSelectionBehavior(QAbstractItemView::SelectRows);
    const Qt::Alignment centred = Qt::AlignCenter;
    // One sample list is shared by every day or hour count column, each of which is centred.
    const QStringList counts{ui::samples::count};
    dbgrid_aluno->bind(ds_rh_freq, {{u"MATRICULA"_s, u"MATRICULA"_s, {ui::samples::number}},
                                    {u"FUNCIONARIO"_s, u"FUNCIONARIO"_s, {ui::samples::personName}},
                                    // What tells one month's rows, closed or not, from another's.
                                    {u"MES"_s, u"MES"_s, {u"FEVEREIRO/0000"_s}},
                                    {u"LOCA_TRABALHO"_s, u"LOCA TRABALHO"_s, {ui::samples::description}},
                                    {u"CARGO"_s, u"CARGO"_s, {ui::samples::shortName}},
                                    {u"DATA_ADM"_s, u"DATA_ADM"_s, {ui::samples::date}},
                                    {u"SITUACAO"_s, u"SITUACAO"_s, {ui::samples::shortName}},
                                    {u"FALTAS"_s, u"FALTAS"_s, counts, centred},
                                    {u"ATESTADO"_s, u"ATESTADO"_s, counts, centred},
                                    {u"LIC_GESTACAO"_s, u"LIC_GEST"_s, counts, centred},
                                    {u"DIAS_FERIAS"_s, u"DIAS FERIAS"_s, counts, centred},
                                    {u"DIAS_TRABALHADO"_s, u"DIAS TRAB."_s, counts, centred},
                                    {u"HORAS_AULA"_s, u"HORAS AULA"_s, counts, centred},
                                    {u"ADICIONAL_ZONA_RURAL"_s, u"AD. Z. RURAL"_s, {u"S"_s}, centred},
                                    {u"ADICIONAL_NOTURNO"_s, u"AD. NOTURNO"_s, {u"S"_s}, centred}});

    BitBtn1 = SearchControls::plainButton(this, u"BitBtn1"_s, u"IMPRIMIR"_s);
    BitBtn1->setToolTip(u"Imprime a folha do mês escolhido no cadastro de frequência"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormRHFreqPesquisa::imprimirClick);
    auto* top = new QHBoxLayout;
    top->addWidget(buildSchoolFilter());
    top->addWidget(buildDatePanel());
    top->addWidget(buildSortPanel());
    top->addWidget(BitBtn1);
    top->addStretch();

    auto* bottom = new QHBoxLayout;
    bntsair = SearchControls::plainButton(this, u"bntsair"_s, u"Sair"_s);
    connect(bntsair, &QPushButton::clicked, m_closeLock, &ui::CloseLock::closeWindow);
    bottom->addWidget(bntsair);
    bottom->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addWidget(dbgrid_aluno, 1);
    layout->addLayout(bottom);
    setWindowState(Qt::WindowMaximized);
}

QWidget* TFormRHFreqPesquisa::buildSchoolFilter()
{
    auto* group = new QGroupBox(u"Filtrar"_s, this);
    auto* rows = new QVBoxLayout(group);
    db_escola = SearchControls::listBox(group, u"db_escola"_s, FixedLists::schoolNames());
    SearchControls::allowNarrow(db_escola, 24);
    btnfiltrarescolas = SearchControls::plainButton(group, u"btnfiltrarescolas"_s, u"Filtrar Escolas"_s);
    connect(btnfiltrarescolas, &QPushButton::clicked, this, &TFormRHFreqPesquisa::btnfiltrarescolasClick);
    rows->addWidget(db_escola);
    rows->addWidget(btnfiltrarescolas);
    return group;
}

QWidget* TFormRHFreqPesquisa::buildDatePanel()
{
    auto* group = new QGroupBox(u"Meses fechados"_s, this);
    auto* rows = new QGridLayout(group);
    DateTimePicker1 = SearchControls::datePicker(group, u"DateTimePicker1"_s, QDate());
    DateTimePicker2 = SearchControls::datePicker(group, u"DateTimePicker2"_s, QDate());
    btnconsultar = SearchControls::plainButton(group, u"btnconsultar"_s, u"Consultar"_s);
    btnconsultar->setToolTip(u"Mostra os meses fechados do mês da primeira data ao da segunda"_s);
    connect(btnconsultar, &QPushButton::clicked, this, &TFormRHFreqPesquisa::btnconsultarClick);
    rows->addWidget(DateTimePicker1, 0, 0);
    rows->addWidget(DateTimePicker2, 0, 1);
    rows->addWidget(btnconsultar, 1, 0, 1, 2);
    return group;
}

QWidget* TFormRHFreqPesquisa::buildSortPanel()
{
    auto* group = new QGroupBox(this);
    auto* rows = new QGridLayout(group);
    auto radio = [group](const QString& name, const QString& caption) {
        auto* option = new QRadioButton(caption, group);
        option->setObjectName(name);
        return option;
    };
    radiomes = radio(u"radiomes"_s, u"Mes"_s);
    radioescola = radio(u"radioescola"_s, u"Escola"_s);
    radiocargo = radio(u"radiocargo"_s, u"Cargo"_s);
    radionome = radio(u"radionome"_s, u"Nome"_s);
    btfiltragem = SearchControls::plainButton(group, u"btfiltragem"_s, u"Filtrar por"_s);
    connect(btfiltragem, &QPushButton::clicked, this, &TFormRHFreqPesquisa::btfiltragemClick);
    rows->addWidget(radiomes, 0, 0);
    rows->addWidget(radioescola, 0, 1);
    rows->addWidget(radiocargo, 1, 0);
    rows->addWidget(radionome, 1, 1);
    rows->addWidget(btfiltragem, 2, 0, 1, 2);
    return group;
}

void TFormRHFreqPesquisa::showEvent(QShowEvent* event)
{
    // The base handler runs first, so the pickers and the data are set on a dialog already being
    // shown.
    QDialog::showEvent(event);
    // The first of this month and today, read back through the short date format.
    const QDate today = Clock::current().now().date();
    // Each date goes out through the short date format and is parsed back, so the pickers hold
    // only what that format keeps of it.
    DateTimePicker1->setDate(readBack(QDate(today.year(), today.month(), 1).toString(shortDateFormat())));
    DateTimePicker2->setDate(readBack(today.toString(shortDateFormat())));
    // The history is read afresh each time the screen opens: months may have been closed.
    ui::guarded([] {
        // An open dataset is refreshed in place rather than reopened, and one not yet opened is
        // opened here.
        if (DM->cds_rh_freq->isActive())
            DM->cds_rh_freq->refresh();
        else
            DM->cds_rh_freq->open();
    });
}

void TFormRHFreqPesquisa::done(int result)
{
    // The search is handed back before QDialog::done, so each ending that goes through done leaves
    // the history without this dialog's filter.
    RegisterForm::handSearchBack(DM->cds_rh_freq);
    QDialog::done(result);
}

void TFormRHFreqPesquisa::btfiltragemClick()
{
    // The pairs are listed in the order the sort is chosen by: month, then workplace, then job,
    // then name.
    SearchControls::sortByFirstChecked(DM->cds_rh_freq, {{radiomes, "MES"},
                                                         {radioescola, "LOCA_TRABALHO"},
                                                         {radiocargo, "CARGO"},
                                                         {radionome, "FUNCIONARIO"}});
}

void TFormRHFreqPesquisa::btnfiltrarescolasClick()
{
    // The match is exact on the workplace text chosen in the list. Each click replaces whatever
    // filter stood before.
    ui::setFilter(DM->cds_rh_freq, db::Filter::equals(u"LOCA_TRABALHO"_s, db_escola->currentText()));
}

void TFormRHFreqPesquisa::btnconsultarClick()
{
    // A reversed range is refused with a message and leaves the current filter as it stands. Equal
    // dates pass and give that one month.
    if (DateTimePicker1->date() > DateTimePicker2->date()) {
        Dialogs::current().information(u"A primeira data é posterior à segunda."_s);
        return;
    }
    // The filter keeps rows whose MES is one of the month names between the two dates. The day
    // parts only choose the months.
    ui::setFilter(DM->cds_rh_freq,
                  db::Filter::oneOf(u"MES"_s, closedMonthsBetween(DateTimePicker1->date(), DateTimePicker2->date())));
}

void TFormRHFreqPesquisa::imprimirClick()
{
    // The report is looked up by its name and previewed with this dialog as its parent.
    documents::preview(u"TFormRHFreqRelatorio"_s, this);
}
