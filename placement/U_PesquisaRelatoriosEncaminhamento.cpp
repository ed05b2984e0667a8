/*
 * A search dialog over DM->cdsaluno: a read-only grid of requests under a panel of filter groups,
 * date ranges, name and district boxes, sort choices and a print button. A footer shows the
 * current row's age and the row count. Every filter goes through applyFilter, which refreshes the
 * count only when the filter takes. Each showing resets the dates and clears all filters, and
 * closing hands the dataset back through RegisterForm::handSearchBack. A click into a name box
 * clears the filters first.
 */
#include "placement/U_PesquisaRelatoriosEncaminhamento.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/FixedLists.h"
#include "data/U_Modulo.h"
#include "data/dataset/Filter.h"
#include "data/firebird/DatabaseError.h"
#include "preview/DocumentPreview.h"
#include "registers/RegisterForm.h"
#include "widgets/AgeLabel.h"
#include "widgets/DBGrid.h"
#include "widgets/DataActions.h"
#include "widgets/FilterGroups.h"
#include "widgets/GridSamples.h"
#include "widgets/SearchControls.h"
#include "widgets/UpperCaseInput.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

namespace {

using db::Filter;

// Goes through plainButton, so no button here is auto-default.
QPushButton* pushButton(QWidget* parent, const QString& name, const QString& caption)
{
    return SearchControls::plainButton(parent, name, caption);
}

QLineEdit* lineEdit(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

TFormPesquisaEncaminhamentoAvancada::TFormPesquisaEncaminhamentoAvancada(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPesquisaEncaminhamentoAvancada"));
    setWindowTitle(QStringLiteral("FORMULARIO DE PESQUISAS  E FILTROS"));
    // The grid and the age label follow this one data source, so both track the same current row.
    ds_alunos = new db::DataSource(DM->cdsaluno, this);
    ds_alunos->setObjectName(QStringLiteral("ds_alunos"));

    dbgrid_aluno = new ui::DBGrid(QStringLiteral("dbgrid_aluno"), this);
    dbgrid_aluno->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrid_aluno->bind(ds_alunos,
                       {{QStringLiteral("DATA_ATENDIMENTO"), QStringLiteral("DATA"), {ui::samples::date}},
                        {QStringLiteral("NOME_ALUNO"), QStringLiteral("NOME"), {ui::samples::personName}},
                        // The grade and shift asked for come before the contacts, within sight.
                        {QStringLiteral("NOMES_SERIES"), QStringLiteral("SERIE"), FixedLists::grades()},
                        {QStringLiteral("NOMES_TURNOS"), QStringLiteral("TURNO"), FixedLists::shifts()},
                        {QStringLiteral("STATUS"), QStringLiteral("STATUS"), FixedLists::statuses()},
                        {QStringLiteral("CONTATO_1"), QStringLiteral("CONTATO_1"), {ui::samples::phone}},
                        {QStringLiteral("CONTATO_2"), QStringLiteral("CONTATO_2"), {ui::samples::phone}},
                        {QStringLiteral("RESPONSAVEL_1"), QStringLiteral("MAE"), {ui::samples::personName}},
                        {QStringLiteral("NOME_ESCOLAS"), QStringLiteral("ESCOLA"), FixedLists::extendedSchoolNames()}});

    btlimpafiltro = pushButton(this, QStringLiteral("btlimpafiltro"), QStringLiteral("&Limpar Filtro"));
    btSair = pushButton(this, QStringLiteral("btSair"), QStringLiteral("&Sair"));
    lb_idade = new QLabel(QStringLiteral("IDADE"), this);
    lb_idade->setObjectName(QStringLiteral("lb_idade"));
    // showCount writes the row count into Label38, which this call fills in.
    QWidget* count = SearchControls::totalPanel(this, Label38, QStringLiteral("Label38"), QString());
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlRodape"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The selector names the panel's object name, so the purple background does not spread to its
    // buttons. WA_StyledBackground is what lets a plain QWidget paint it.
    bar->setStyleSheet(QStringLiteral("#pnlRodape { background: #4a235a; }"));
    lb_idade->setStyleSheet(QStringLiteral("color: white; font: 20pt;"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(6, 4, 6, 4);
    barRow->addWidget(btlimpafiltro);
    barRow->addWidget(btSair);
    barRow->addStretch();
    barRow->addWidget(lb_idade);
    // The age of the request the grid is on, however it got there.
    ui::followAge(lb_idade, ds_alunos, QStringLiteral("DATA_NASC"));
    barRow->addWidget(count);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(buildFilters());
    // The grid takes stretch 1, so it gets any extra height.
    layout->addWidget(dbgrid_aluno, 1);
    layout->addWidget(bar);
    resize(1340, 680);

    connect(btlimpafiltro, &QPushButton::clicked, this, &TFormPesquisaEncaminhamentoAvancada::btlimpafiltroClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    // btfiltragem is created by buildFilters, which has already run above, so it exists when this
    // connect runs.
    connect(btfiltragem, &QPushButton::clicked, this, &TFormPesquisaEncaminhamentoAvancada::btfiltragemClick);
}

QWidget* TFormPesquisaEncaminhamentoAvancada::buildFilters()
{
    const QStringList& statuses = FixedLists::statuses();
    const QStringList& grades = FixedLists::grades();
    const QStringList& schools = FixedLists::extendedSchoolNames();
    const QStringList& shifts = FixedLists::shifts();
    // A copy of the grades with an empty item at the end, offered only in the grade-and-status
    // group.
    const QStringList gradesAndEmpty = grades + QStringList{QString()};
    // Each group gives a title, its combo boxes (object name, items, column), a button name, a
    // caption and the index of the column it stands in. Groups use columns 0 to 3, and column 4
    // takes the dates, sort, names and print button below.
    const std::vector<SearchControls::FilterGroup> groups = {
        {"Filtrar", {{"edtStatus", statuses, "status"}}, "btn_filtra_status", "Filtrar - Status", 0},
        {"", {{"db_serie_3", grades, "nomes_series"}}, "btn_filtra_serie", "Filtrar - Serie", 0},
        // The benefit is stored without the accent.
        {"",
         {{.name = "db_bolsa_familia",
           .items = {QStringLiteral("SIM"), QStringLiteral("NÃO")},
           .column = "recebe_s_n",
           .stored = {QStringLiteral("SIM"), QStringLiteral("NAO")}}},
         "btn_filtra_bf",
         "Bolsa Familia",
         0},
        {"", {{"db_escolas_4", schools, "nome_escolas"}}, "btn_filtra_escola", "Filtrar Escolas", 0},
        {"ESCOLA E SERIE E TURNO",
         {{"edt_nome_escola", schools, "nome_escolas"},
          {"edt_nome_serie", grades, "nomes_series"},
          {"edt_nome_turno", shifts, "nomes_turnos"}},
         "Button4",
         "Filtrar",
         1},
        {"ESCOLA E SERIE",
         {{"db_escola_2", schools, "nome_escolas"},
          {"db_serie_2", grades, "nomes_series"},
          {"db_status_2", statuses, "status"}},
         "Button5",
         "Filtrar",
         1},
        {"Escola e Serie",
         {{"edt_pesq_nome_escola", schools, "nome_escolas"}, {"db_serie_4", grades, "nomes_series"}},
         "BitBtn3",
         "Filtrar",
         2},
        {"Escola e Status",
         {{"db_escola_3", schools, "nome_escolas"}, {"db_status_3", statuses, "status"}},
         "Button2",
         "Filtrar",
         2},
        {"Serie e Status",
         {{"db_serie_6", gradesAndEmpty, "nomes_series"}, {"db_status_6", statuses, "status"}},
         "Button6",
         "Filtrar",
         3},
        {"ESCOLA E SERIE E TURNO E STATUS",
         {{"db_escola_5", schools, "nome_escolas"},
          {"db_serie_5", grades, "nomes_series"},
          {"db_turno_5", shifts, "nomes_turnos"},
          {"db_status_5", statuses, "status"}},
         "Button3",
         "Filtrar",
         3},
    };

    // The filters stand in five columns, so that the window fits a 1366 x 768 desktop
    // and leaves the grid most of its height.
    auto* area = new QWidget(this);
    const std::vector<QVBoxLayout*> column = SearchControls::filterColumns(area, 5);
    const auto apply = [this](const Filter& filter) { applyFilter(filter); };
    // The combo boxes of every group are collected so that btlimpafiltroClick can blank them all.
    for (const QList<QComboBox*>& boxes : SearchControls::addFilterGroups(column, groups, apply))
        m_combos << boxes;

    // Attendance: on the date of the request's last edit, with or without a status.
    auto* attendance = new QGroupBox(QStringLiteral("Filtrar por Atendimento"), area);
    auto* attendanceRows = new QGridLayout(attendance);
    attendanceRows->setContentsMargins(6, 2, 6, 4);
    attendanceRows->setSpacing(4);
    const QDate today = Clock::current().today();
    DateTimePicker3 = SearchControls::datePicker(attendance, QStringLiteral("DateTimePicker3"),
                                                 QDate(today.year(), 1, 1));
    DateTimePicker4 = SearchControls::datePicker(attendance, QStringLiteral("DateTimePicker4"), today);
    QComboBox* status7 = SearchControls::listBox(attendance, QStringLiteral("db_status_7"), FixedLists::statuses());
    SearchControls::allowNarrow(status7, 16);
    QPushButton* byStatus = pushButton(attendance, QStringLiteral("Button7"), QStringLiteral("Filtrar Status"));
    QPushButton* all = pushButton(attendance, QStringLiteral("Button8"), QStringLiteral("Filtrar Tudo"));
    attendanceRows->addWidget(DateTimePicker3, 0, 0);
    attendanceRows->addWidget(DateTimePicker4, 0, 1);
    attendanceRows->addWidget(status7, 1, 0, 1, 2);
    attendanceRows->addWidget(byStatus, 2, 0);
    attendanceRows->addWidget(all, 2, 1);
    auto editedBetween = [this] {
        return SearchControls::dateRange(QStringLiteral("DATA_ED"), DateTimePicker3, DateTimePicker4);
    };
    connect(byStatus, &QPushButton::clicked, this, [this, editedBetween, status7] {
        // A filter applies only when openIfClosed reports success, and the status equality is
        // added to the DATA_ED range.
        if (ui::openIfClosed(DM->cdsaluno))
            applyFilter(editedBetween().andEquals(QStringLiteral("status"), status7->currentText()));
    });
    connect(all, &QPushButton::clicked, this, [this, editedBetween] {
        if (ui::openIfClosed(DM->cdsaluno))
            applyFilter(editedBetween());
    });
    column[0]->addWidget(attendance);

    auto* district = new QGroupBox(QStringLiteral("Bairro"), area);
    edtbairro = lineEdit(district, "edtbairro");
    auto* districtRow = new QVBoxLayout(district);
    districtRow->setContentsMargins(6, 2, 6, 4);
    districtRow->addWidget(edtbairro);
    // The callback receives the box's text and filters BAIRRO to values starting with it.
    ui::keepUpperCase(edtbairro,
                      [this](const QString& text) { applyFilter(Filter::startsWith(QStringLiteral("BAIRRO"), text)); });
    column[2]->addWidget(district);

    auto* dates = new QWidget(area);
    auto* dateRow = new QHBoxLayout(dates);
    dateRow->setContentsMargins(0, 0, 0, 0);
    // Both pickers start on today here. Each showing then moves the first to the first of the
    // month.
    DateTimePicker1 = SearchControls::datePicker(dates, QStringLiteral("DateTimePicker1"), today);
    DateTimePicker2 = SearchControls::datePicker(dates, QStringLiteral("DateTimePicker2"), today);
    QPushButton* consult = pushButton(dates, QStringLiteral("BitBtn6"), QStringLiteral("Consultar"));
    for (QWidget* w : std::initializer_list<QWidget*>{DateTimePicker1, DateTimePicker2, consult})
        dateRow->addWidget(w);
    connect(consult, &QPushButton::clicked, this, [this] {
        if (ui::openIfClosed(DM->cdsaluno))
            applyFilter(SearchControls::dateRange(QStringLiteral("data_atendimento"), DateTimePicker1,
                                                  DateTimePicker2));
    });
    column[4]->addWidget(dates);

    auto* sort = new QWidget(area);
    auto* sortRow = new QGridLayout(sort);
    sortRow->setContentsMargins(0, 0, 0, 0);
    int choices = 0;
    auto radio = [&](QRadioButton*& target, const char* name, const char* caption) {
        target = new QRadioButton(QString::fromLatin1(caption), sort);
        target->setObjectName(QString::fromLatin1(name));
        // choices counts the buttons placed so far, three to a row. For example, the sixth,
        // radioid, is index 5 and lands at row 1, column 2.
        sortRow->addWidget(target, choices / 3, choices % 3);
        ++choices;
    };
    radio(radioescola, "radioescola", "Escola");
    radio(radioturno, "radioturno", "Turno");
    radio(radioserie, "radioserie", "Serie");
    radio(radiodata, "radiodata", "Data");
    radio(radionome, "radionome", "Nome");
    radio(radioid, "radioid", "Codigo");
    btfiltragem = pushButton(sort, QStringLiteral("btfiltragem"), QStringLiteral("Filtrar por"));
    // The button spans both rows of radio buttons in column 3.
    sortRow->addWidget(btfiltragem, 0, 3, 2, 1);
    column[4]->addWidget(sort);

    auto* names = new QWidget(area);
    auto* nameRows = new QGridLayout(names);
    nameRows->setContentsMargins(0, 0, 0, 0);
    edtbuscanome = lineEdit(names, "edtbuscanome");
    edtmae = lineEdit(names, "edtmae");
    nameRows->addWidget(new QLabel(QStringLiteral("Pesquisar por Nome"), names), 0, 0);
    nameRows->addWidget(edtbuscanome, 0, 1);
    nameRows->addWidget(new QLabel(QStringLiteral("Nome da Mae"), names), 1, 0);
    nameRows->addWidget(edtmae, 1, 1);
    for (auto [box, field] : {std::pair{edtbuscanome, "NOME_ALUNO"}, std::pair{edtmae, "RESPONSAVEL_1"}}) {
        // This dialog filters both boxes' events, so a mouse press in either clears all filters
        // (see eventFilter). Typing filters its column by prefix.
        box->installEventFilter(this);
        ui::keepUpperCase(box, [this, field](const QString& text) {
            applyFilter(Filter::startsWith(QString::fromLatin1(field), text));
        });
    }
    column[4]->addWidget(names);
    Button1 = pushButton(area, QStringLiteral("Button1"), QStringLiteral("Imprimir TABELA"));
    connect(Button1, &QPushButton::clicked, this,
            [this] { documents::preview(QStringLiteral("TRelPesquisaEncaminhamento"), this); });
    column[4]->addWidget(Button1);
    for (QVBoxLayout* c : column)
        c->addStretch();
    return area;
}

QComboBox* TFormPesquisaEncaminhamentoAvancada::combo(const QString& name) const
{
    // findChild returns null when no child has that object name.
    return findChild<QComboBox*>(name);
}

QPushButton* TFormPesquisaEncaminhamentoAvancada::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

void TFormPesquisaEncaminhamentoAvancada::showCount()
{
    // recordCount counts the rows the current filter lets through.
    Label38->setText(QString::number(DM->cdsaluno->recordCount()));
}

void TFormPesquisaEncaminhamentoAvancada::applyFilter(const Filter& filter)
{
    // When the filter fails, the count keeps its previous value.
    if (ui::setFilter(DM->cdsaluno, filter))
        showCount();
}

void TFormPesquisaEncaminhamentoAvancada::done(int result)
{
    // The dataset is handed back before the dialog ends, on every path through done, reject
    // included.
    RegisterForm::handSearchBack(DM->cdsaluno);
    QDialog::done(result);
}

void TFormPesquisaEncaminhamentoAvancada::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QDate today = Clock::current().today();
    // Each showing puts the consult range back to the first of this month through today.
    DateTimePicker1->setDate(QDate(today.year(), today.month(), 1));
    DateTimePicker2->setDate(today);
    showCount();
    // Each showing starts unfiltered, with every filter combo box blank.
    btlimpafiltroClick();
}

void TFormPesquisaEncaminhamentoAvancada::btlimpafiltroClick()
{
    // Index -1 leaves each box showing no choice.
    for (QComboBox* box : m_combos)
        box->setCurrentIndex(-1);
    ui::reopenUnfiltered(DM->cdsaluno);
    {
        // The blocker silences edtbuscanome's signals while it is cleared, so the clearing does
        // not reach its filter callback and the reopened rows stay unfiltered.
        const QSignalBlocker quiet(edtbuscanome);
        edtbuscanome->clear();
    }
    showCount();
}

void TFormPesquisaEncaminhamentoAvancada::btfiltragemClick()
{
    // The six radio buttons share the sort widget as parent, so Qt keeps at most one checked. With
    // none checked, the sort stays as it was.
    SearchControls::sortByFirstChecked(DM->cdsaluno, {{radioserie, "nomes_series"},
                                                      {radioescola, "nome_escolas"},
                                                      {radioturno, "nomes_turnos"},
                                                      {radionome, "nome_aluno"},
                                                      {radioid, "codigo"},
                                                      {radiodata, "DATA_ATENDIMENTO"}});
}

bool TFormPesquisaEncaminhamentoAvancada::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse press in a name box clears every filter before the box takes the click. The base
    // filter's result is returned, so the press still reaches the box.
    if (event->type() == QEvent::MouseButtonPress && (watched == edtbuscanome || watched == edtmae))
        btlimpafiltroClick();
    return QDialog::eventFilter(watched, event);
}
