#include "placement/U_PesquisaRelatoriosEncaminhamento.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/FixedLists.h"
#include "common/UFuncoes.h"
#include "data/U_Modulo.h"
#include "data/dataset/Filter.h"
#include "data/firebird/DatabaseError.h"
#include "preview/DocumentPreview.h"
#include "widgets/DBGrid.h"
#include "widgets/DataActions.h"
#include "widgets/GridSamples.h"
#include "widgets/SearchControls.h"
#include "widgets/UpperCaseInput.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using db::Filter;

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

// One filter group: its combo boxes (name and list), its button, and the filter text
// it builds from the chosen texts.
// A list whose choice must equal the column; `stored` holds the stored value of each
// item where it differs from the text shown.
struct FilterList {
    const char* name;
    QStringList items;
    const char* column;
    QStringList stored = {};

    QString value(const QComboBox* box) const
    {
        const int index = box->currentIndex();
        return stored.isEmpty() || index < 0 ? box->currentText() : stored.value(index);
    }
};

// A group of lists and the button that filters the requests on all of them at once.
struct FilterGroup {
    const char* caption;
    std::vector<FilterList> lists;
    const char* button;
    const char* buttonCaption;
};

db::Filter everyChoice(const std::vector<std::pair<FilterList, const QComboBox*>>& choices)
{
    const auto term = [](const auto& choice) {
        return std::pair{QString::fromLatin1(choice.first.column), choice.first.value(choice.second)};
    };
    const auto [firstColumn, firstValue] = term(choices.front());
    db::Filter filter = db::Filter::equals(firstColumn, firstValue);
    for (size_t i = 1; i < choices.size(); ++i) {
        const auto [column, value] = term(choices[i]);
        filter = filter.andEquals(column, value);
    }
    return filter;
}

} // namespace

TFormPesquisaEncaminhamentoAvancada::TFormPesquisaEncaminhamentoAvancada(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPesquisaEncaminhamentoAvancada"));
    setWindowTitle(QStringLiteral("FORMULARIO DE PESQUISAS  E FILTROS"));
    ds_alunos = new db::DataSource(DM->cdsaluno, this);
    ds_alunos->setObjectName(QStringLiteral("ds_alunos"));

    dbgrid_aluno = new ui::DBGrid(QStringLiteral("dbgrid_aluno"), this);
    dbgrid_aluno->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrid_aluno->bind(ds_alunos,
                       {{QStringLiteral("DATA_ATENDIMENTO"), QStringLiteral("DATA"), {ui::samples::date}},
                        {QStringLiteral("NOME_ALUNO"), QStringLiteral("NOME"), {ui::samples::personName}},
                        {QStringLiteral("STATUS"), QStringLiteral("STATUS"), FixedLists::statuses()},
                        {QStringLiteral("CONTATO_1"), QStringLiteral("CONTATO_1"), {ui::samples::phone}},
                        {QStringLiteral("CONTATO_2"), QStringLiteral("CONTATO_2"), {ui::samples::phone}},
                        {QStringLiteral("RESPONSAVEL_1"), QStringLiteral("MAE"), {ui::samples::personName}},
                        {QStringLiteral("NOME_ESCOLAS"), QStringLiteral("ESCOLA"), FixedLists::extendedSchoolNames()},
                        {QStringLiteral("NOMES_SERIES"), QStringLiteral("SERIE"), FixedLists::grades()},
                        {QStringLiteral("NOMES_TURNOS"), QStringLiteral("TURNO"), FixedLists::shifts()}});
    dbgrid_aluno->installEventFilter(this);
    connect(dbgrid_aluno, &QAbstractItemView::clicked, this, &TFormPesquisaEncaminhamentoAvancada::showAge);

    btlimpafiltro = pushButton(this, QStringLiteral("btlimpafiltro"), QStringLiteral("&Limpar Filtro"));
    btSair = pushButton(this, QStringLiteral("btSair"), QStringLiteral("&Sair"));
    lb_idade = new QLabel(QStringLiteral("IDADE"), this);
    lb_idade->setObjectName(QStringLiteral("lb_idade"));
    QWidget* count = SearchControls::totalPanel(this, Label38, QStringLiteral("Label38"), QString());
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlRodape"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#pnlRodape { background: #4a235a; }"));
    lb_idade->setStyleSheet(QStringLiteral("color: white; font: 20pt;"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(6, 4, 6, 4);
    barRow->addWidget(btlimpafiltro);
    barRow->addWidget(btSair);
    barRow->addStretch();
    barRow->addWidget(lb_idade);
    barRow->addWidget(count);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(buildFilters());
    layout->addWidget(dbgrid_aluno, 1);
    layout->addWidget(bar);
    for (QComboBox* box : findChildren<QComboBox*>())
        SearchControls::allowNarrow(box, 16);
    resize(1340, 680);

    connect(btlimpafiltro, &QPushButton::clicked, this, &TFormPesquisaEncaminhamentoAvancada::btlimpafiltroClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btfiltragem, &QPushButton::clicked, this, &TFormPesquisaEncaminhamentoAvancada::btfiltragemClick);
}

QWidget* TFormPesquisaEncaminhamentoAvancada::buildFilters()
{
    const QStringList& statuses = FixedLists::statuses();
    const QStringList& grades = FixedLists::grades();
    const QStringList& schools = FixedLists::extendedSchoolNames();
    const QStringList& shifts = FixedLists::shifts();
    const QStringList gradesAndEmpty = grades + QStringList{QString()};
    const std::vector<FilterGroup> groups = {
        {"Filtrar", {{"edtStatus", statuses, "status"}}, "btn_filtra_status", "Filtrar - Status"},
        {"", {{"db_serie_3", grades, "nomes_series"}}, "btn_filtra_serie", "Filtrar - Serie"},
        // The benefit is stored without the accent.
        {"",
         {{"db_bolsa_familia",
           {QStringLiteral("SIM"), QStringLiteral("NÃO")},
           "recebe_s_n",
           {QStringLiteral("SIM"), QStringLiteral("NAO")}}},
         "btn_filtra_bf",
         "Bolsa Familia"},
        {"", {{"db_escolas_4", schools, "nome_escolas"}}, "btn_filtra_escola", "Filtrar Escolas"},
        {"ESCOLA E SERIE E TURNO",
         {{"edt_nome_escola", schools, "nome_escolas"},
          {"edt_nome_serie", grades, "nomes_series"},
          {"edt_nome_turno", shifts, "nomes_turnos"}},
         "Button4",
         "Filtrar"},
        {"ESCOLA E SERIE",
         {{"db_escola_2", schools, "nome_escolas"},
          {"db_serie_2", grades, "nomes_series"},
          {"db_status_2", statuses, "status"}},
         "Button5",
         "Filtrar"},
        {"Escola e Serie",
         {{"edt_pesq_nome_escola", schools, "nome_escolas"}, {"db_serie_4", grades, "nomes_series"}},
         "BitBtn3",
         "Filtrar"},
        {"Escola e Status",
         {{"db_escola_3", schools, "nome_escolas"}, {"db_status_3", statuses, "status"}},
         "Button2",
         "Filtrar"},
        {"Serie e Status",
         {{"db_serie_6", gradesAndEmpty, "nomes_series"}, {"db_status_6", statuses, "status"}},
         "Button6",
         "Filtrar"},
        {"ESCOLA E SERIE E TURNO E STATUS",
         {{"db_escola_5", schools, "nome_escolas"},
          {"db_serie_5", grades, "nomes_series"},
          {"db_turno_5", shifts, "nomes_turnos"},
          {"db_status_5", statuses, "status"}},
         "Button3",
         "Filtrar"},
    };

    // The filters stand in five columns of groups, in the order they are made, so that
    // the window fits a 1366 x 768 desktop and leaves the grid most of its height.
    static constexpr int columnOf[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 0, 2, 4, 4, 4, 4};
    auto* area = new QWidget(this);
    auto* columns = new QHBoxLayout(area);
    columns->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column[5];
    for (QVBoxLayout*& c : column) {
        c = new QVBoxLayout;
        c->setSpacing(4);
        columns->addLayout(c, 1);
    }
    size_t placed = 0;
    auto place = [&](QWidget* widget) { column[columnOf[placed++]]->addWidget(widget); };
    for (const FilterGroup& group : groups) {
        auto* box = new QGroupBox(QString::fromUtf8(group.caption), area);
        // A single list stands beside its button; several stand over theirs.
        QBoxLayout* rows = group.lists.size() == 1 ? static_cast<QBoxLayout*>(new QHBoxLayout(box))
                                                   : static_cast<QBoxLayout*>(new QVBoxLayout(box));
        rows->setContentsMargins(6, 2, 6, 4);
        rows->setSpacing(4);
        std::vector<std::pair<FilterList, const QComboBox*>> choices;
        for (const FilterList& list : group.lists) {
            QComboBox* comboBox = SearchControls::listBox(box, QString::fromLatin1(list.name), list.items);
            rows->addWidget(comboBox);
            m_combos.push_back(comboBox);
            choices.emplace_back(list, comboBox);
        }
        QPushButton* action = pushButton(box, QString::fromLatin1(group.button),
                                         QString::fromUtf8(group.buttonCaption));
        rows->addWidget(action);
        connect(action, &QPushButton::clicked, this, [this, choices] { applyFilter(everyChoice(choices)); });
        place(box);
    }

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
        if (ui::openIfClosed(DM->cdsaluno))
            applyFilter(editedBetween().andEquals(QStringLiteral("status"), status7->currentText()));
    });
    connect(all, &QPushButton::clicked, this, [this, editedBetween] {
        if (ui::openIfClosed(DM->cdsaluno))
            applyFilter(editedBetween());
    });
    place(attendance);

    auto* district = new QGroupBox(QStringLiteral("Bairro"), area);
    edtbairro = lineEdit(district, "edtbairro");
    auto* districtRow = new QVBoxLayout(district);
    districtRow->setContentsMargins(6, 2, 6, 4);
    districtRow->addWidget(edtbairro);
    ui::keepUpperCase(edtbairro,
                      [this](const QString& text) { applyFilter(Filter::startsWith(QStringLiteral("BAIRRO"), text)); });
    place(district);

    auto* dates = new QWidget(area);
    auto* dateRow = new QHBoxLayout(dates);
    dateRow->setContentsMargins(0, 0, 0, 0);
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
    place(dates);

    auto* sort = new QWidget(area);
    auto* sortRow = new QGridLayout(sort);
    sortRow->setContentsMargins(0, 0, 0, 0);
    int choices = 0;
    auto radio = [&](QRadioButton*& target, const char* name, const char* caption) {
        target = new QRadioButton(QString::fromLatin1(caption), sort);
        target->setObjectName(QString::fromLatin1(name));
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
    sortRow->addWidget(btfiltragem, 0, 3, 2, 1);
    place(sort);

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
        box->installEventFilter(this);
        ui::keepUpperCase(box, [this, field](const QString& text) {
            applyFilter(Filter::startsWith(QString::fromLatin1(field), text));
        });
    }
    place(names);
    Button1 = pushButton(area, QStringLiteral("Button1"), QStringLiteral("Imprimir TABELA"));
    connect(Button1, &QPushButton::clicked, this,
            [this] { documents::preview(QStringLiteral("TRelPesquisaEncaminhamento"), this); });
    place(Button1);
    for (QVBoxLayout* c : column)
        c->addStretch();
    return area;
}

QComboBox* TFormPesquisaEncaminhamentoAvancada::combo(const QString& name) const
{
    return findChild<QComboBox*>(name);
}

QPushButton* TFormPesquisaEncaminhamentoAvancada::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

void TFormPesquisaEncaminhamentoAvancada::showCount()
{
    Label38->setText(QString::number(DM->cdsaluno->recordCount()));
}

void TFormPesquisaEncaminhamentoAvancada::applyFilter(const Filter& filter)
{
    if (ui::setFilter(DM->cdsaluno, filter))
        showCount();
}

void TFormPesquisaEncaminhamentoAvancada::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QDate today = Clock::current().today();
    DateTimePicker1->setDate(QDate(today.year(), today.month(), 1));
    DateTimePicker2->setDate(today);
    showAge();
    showCount();
    btlimpafiltroClick();
}

void TFormPesquisaEncaminhamentoAvancada::btlimpafiltroClick()
{
    for (QComboBox* box : m_combos)
        box->setCurrentIndex(-1);
    ui::reopenUnfiltered(DM->cdsaluno);
    {
        const QSignalBlocker quiet(edtbuscanome);
        edtbuscanome->clear();
    }
    showCount();
}

void TFormPesquisaEncaminhamentoAvancada::btfiltragemClick()
{
    SearchControls::sortByFirstChecked(DM->cdsaluno, {{radioserie, "nomes_series"},
                                                      {radioescola, "nome_escolas"},
                                                      {radioturno, "nomes_turnos"},
                                                      {radionome, "nome_aluno"},
                                                      {radioid, "codigo"},
                                                      {radiodata, "DATA_ATENDIMENTO"}});
}

void TFormPesquisaEncaminhamentoAvancada::showAge()
{
    // A request without a valid birth date shows no age.
    const bool hasRow = DM->cdsaluno->isActive() && DM->cdsaluno->recordCount() > 0;
    lb_idade->setText(hasRow ? TextoIdade(DM->cdsaluno->asDate(QStringLiteral("DATA_NASC")), Clock::current().today())
                             : QString());
}

bool TFormPesquisaEncaminhamentoAvancada::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbgrid_aluno && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            showAge(); // before the grid moves: the age of the row being left
    }
    if (event->type() == QEvent::MouseButtonPress && (watched == edtbuscanome || watched == edtmae))
        btlimpafiltroClick();
    return QDialog::eventFilter(watched, event);
}
