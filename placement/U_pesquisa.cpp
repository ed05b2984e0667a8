/*
 * Searches the placement requests held in the shared DM->cdsaluno dataset, so every filter and
 * sort set here stays on the dataset the request screen shows. The four-box group filters by
 * school, grade, shift and status, the two-box group by school and status, the date pair by
 * attendance date, and the two name boxes by the first letters of the child's or mother's name as
 * they are typed. Each combo or date search goes through applyFilter, which refreshes the total
 * only when the filter took. Showing the window, or clicking into a name box, first resets
 * everything through btn_filtroClick. On closing, done hands the filter back to the register
 * screen.
 */
#include "placement/U_pesquisa.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/FixedLists.h"
#include "data/U_Modulo.h"
#include "data/dataset/Filter.h"
#include "data/firebird/DatabaseError.h"
#include "preview/DocumentPreview.h"
#include "registers/RegisterForm.h"
#include "widgets/CloseLock.h"
#include "widgets/DBGrid.h"
#include "widgets/DataActions.h"
#include "widgets/GridSamples.h"
#include "widgets/SearchControls.h"
#include "widgets/UpperCaseInput.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using db::Filter;

// Wraps SearchControls::listBox so each call can pass its object name as a plain Latin-1 literal.
QComboBox* listBox(QWidget* parent, const char* name, const QStringList& items)
{
    return SearchControls::listBox(parent, QString::fromLatin1(name), items);
}

// Same wrapper for the plain buttons of this window.
QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption)
{
    return SearchControls::plainButton(parent, QString::fromLatin1(name), caption);
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption)
{
    // QRadioButton is auto-exclusive among siblings, and every sort radio has this window as
    // parent, so at most one of them is checked at a time.
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TFormPesquisaEncaminhamento::TFormPesquisaEncaminhamento(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPesquisaEncaminhamento"));
    m_closeLock = new ui::CloseLock(this);
    setWindowTitle(QStringLiteral("Pesquisa"));
    const QStringList& schools = FixedLists::extendedSchoolNames();
    auto* four = new QGroupBox(QStringLiteral("ESCOLA E SERIE E TURNO E STATUS"), this);
    auto* fourRows = new QGridLayout(four);
    db_escola_5 = listBox(four, "db_escola_5", schools);
    db_serie_5 = listBox(four, "db_serie_5", FixedLists::grades());
    db_turno_5 = listBox(four, "db_turno_5", FixedLists::shifts());
    db_status_5 = listBox(four, "db_status_5", FixedLists::statuses());
    Button3 = pushButton(four, "Button3", QStringLiteral("Filtrar"));
    // row is bumped after each combo is placed, so after the four pairs it is 4 and the Filtrar
    // button lands on row 4, under the Status combo.
    int row = 0;
    for (auto [label, box] : {std::pair{"Escola", db_escola_5}, std::pair{"Serie", db_serie_5},
                              std::pair{"Turno", db_turno_5}, std::pair{"Status", db_status_5}}) {
        fourRows->addWidget(new QLabel(QString::fromLatin1(label), four), row, 0);
        fourRows->addWidget(box, row++, 1);
    }
    fourRows->addWidget(Button3, row, 1);

    auto* two = new QGroupBox(QStringLiteral("Escola e Status"), this);
    auto* twoRows = new QGridLayout(two);
    db_escola_3 = listBox(two, "db_escola_3", schools);
    db_status_3 = listBox(two, "db_status_3", FixedLists::statuses());
    btn_filtra_esc_status = pushButton(two, "btn_filtra_esc_status", QStringLiteral("Filtrar"));
    twoRows->addWidget(new QLabel(QStringLiteral("Escola"), two), 0, 0);
    twoRows->addWidget(db_escola_3, 0, 1);
    twoRows->addWidget(new QLabel(QStringLiteral("Status"), two), 1, 0);
    twoRows->addWidget(db_status_3, 1, 1);
    twoRows->addWidget(btn_filtra_esc_status, 2, 1);

    auto* dates = new QHBoxLayout;
    // Both pickers start on today; showEvent moves the first one to the first day of the month
    // each time the window appears.
    DateTimePicker1 = SearchControls::datePicker(this, QStringLiteral("DateTimePicker1"), Clock::current().today());
    DateTimePicker2 = SearchControls::datePicker(this, QStringLiteral("DateTimePicker2"), Clock::current().today());
    BitBtn6 = pushButton(this, "BitBtn6", QStringLiteral("Consultar"));
    dates->addWidget(DateTimePicker1);
    dates->addWidget(DateTimePicker2);
    dates->addWidget(BitBtn6);

    QWidget* count = SearchControls::totalPanel(this, lbl_total_aluno, QStringLiteral("lbl_total_aluno"),
                                                QStringLiteral("total"));

    auto* sort = new QHBoxLayout;
    radioescola = radio(this, "radioescola", QStringLiteral("Escola"));
    radioturno = radio(this, "radioturno", QStringLiteral("Turno"));
    radioserie = radio(this, "radioserie", QStringLiteral("Serie"));
    radiodata = radio(this, "radiodata", QStringLiteral("Data"));
    radionome = radio(this, "radionome", QStringLiteral("Nome"));
    radioid = radio(this, "radioid", QStringLiteral("Codigo"));
    btfiltragem = pushButton(this, "btfiltragem", QStringLiteral("Filtrar por"));
    for (QWidget* w : std::initializer_list<QWidget*>{radioescola, radioturno, radioserie, radiodata, radionome,
                                                      radioid, btfiltragem})
        sort->addWidget(w);

    auto* names = new QGridLayout;
    edtpesquisa = new QLineEdit(this);
    edtpesquisa->setObjectName(QStringLiteral("edtpesquisa"));
    edtbuscamae = new QLineEdit(this);
    edtbuscamae->setObjectName(QStringLiteral("edtbuscamae"));
    names->addWidget(new QLabel(QStringLiteral("Nome do Aluno"), this), 0, 0);
    names->addWidget(edtpesquisa, 0, 1);
    names->addWidget(new QLabel(QStringLiteral("Nome da Mae"), this), 1, 0);
    names->addWidget(edtbuscamae, 1, 1);

    auto* buttons = new QHBoxLayout;
    bntimprimir = pushButton(this, "bntimprimir", QStringLiteral("Imprimir"));
    btn_filtro = pushButton(this, "btn_filtro", QStringLiteral("Limpar Filtro"));
    btn_sair = pushButton(this, "btn_sair", QStringLiteral("Sair"));
    for (QPushButton* b : {bntimprimir, btn_filtro, btn_sair})
        buttons->addWidget(b);

    // The grid reads the shared request dataset directly, so the row picked here is the current
    // row of the request screen after closing.
    ds_busca = new db::DataSource(DM->cdsaluno, this);
    ds_busca->setObjectName(QStringLiteral("ds_busca"));
    dbgrid = new ui::DBGrid(QStringLiteral("dbgrid"), this);
    dbgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrid->bind(ds_busca,
                 {{QStringLiteral("NOME_ALUNO"), QStringLiteral("NOME_ALUNO"), {ui::samples::personName}},
                  {QStringLiteral("CONTATO_1"), QStringLiteral("CONTATO_1"), {ui::samples::phone}},
                  {QStringLiteral("CONTATO_2"), QStringLiteral("CONTATO_2"), {ui::samples::phone}},
                  {QStringLiteral("RESPONSAVEL_1"), QStringLiteral("RESPONSAVEL_1"), {ui::samples::personName}}});

    auto* top = new QHBoxLayout;
    top->addWidget(four);
    top->addWidget(two);
    top->addWidget(count, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(dates);
    layout->addLayout(sort);
    layout->addLayout(names);
    layout->addLayout(buttons);
    layout->addWidget(dbgrid, 1);
    resize(900, 640);

    connect(bntimprimir, &QPushButton::clicked, this,
            [this] { documents::preview(QStringLiteral("TRelPesquisaEncaminhamento"), this); });
    connect(Button3, &QPushButton::clicked, this, &TFormPesquisaEncaminhamento::Button3Click);
    connect(btn_filtra_esc_status, &QPushButton::clicked, this,
            &TFormPesquisaEncaminhamento::btn_filtra_esc_statusClick);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormPesquisaEncaminhamento::BitBtn6Click);
    connect(btfiltragem, &QPushButton::clicked, this, &TFormPesquisaEncaminhamento::btfiltragemClick);
    connect(btn_filtro, &QPushButton::clicked, this, &TFormPesquisaEncaminhamento::btn_filtroClick);
    connect(btn_sair, &QPushButton::clicked, this, &TFormPesquisaEncaminhamento::closeThroughSair);
    connect(dbgrid, &QAbstractItemView::doubleClicked, this, &TFormPesquisaEncaminhamento::closeThroughSair);
    // The column literals have static storage, so capturing the const char* in the lambda stays
    // valid for the window's lifetime.
    for (auto [box, column] : {std::pair{edtpesquisa, "NOME_ALUNO"}, std::pair{edtbuscamae, "RESPONSAVEL_1"}}) {
        box->installEventFilter(this);
        ui::keepUpperCase(box, [this, column](const QString& text) {
            // count is false here, so typing narrows the list but leaves the total label showing
            // the last counted search.
            applyFilter(Filter::startsWith(QString::fromLatin1(column), text), false);
        });
    }
}

void TFormPesquisaEncaminhamento::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QDate today = Clock::current().today();
    // Example: shown on 17 March, the range becomes 1 March to 17 March; the range is not applied
    // until Consultar is pressed.
    DateTimePicker1->setDate(QDate(today.year(), today.month(), 1));
    DateTimePicker2->setDate(today);
    // Starts every showing from blank combos, empty name boxes and the whole request list.
    btn_filtroClick();
}

void TFormPesquisaEncaminhamento::showCount()
{
    // Counts the filtered rows of the shared dataset, not the rows of the grid model.
    lbl_total_aluno->setText(QString::number(DM->cdsaluno->recordCount()));
}

void TFormPesquisaEncaminhamento::applyFilter(const Filter& filter, bool count)
{
    // The label is refreshed only when ui::setFilter reports success and the caller asked for a
    // count; a failed filter leaves the previous total.
    if (ui::setFilter(DM->cdsaluno, filter) && count)
        showCount();
}

void TFormPesquisaEncaminhamento::btn_filtroClick()
{
    for (QComboBox* box : {db_escola_5, db_serie_5, db_turno_5, db_status_5, db_escola_3, db_status_3})
        box->setCurrentIndex(-1);
    ui::reopenUnfiltered(DM->cdsaluno);
    for (QLineEdit* box : {edtpesquisa, edtbuscamae}) {
        // Blocking the box's signals keeps the emptying from running the name search that
        // keepUpperCase hooked to it, which would filter again after the reopen.
        const QSignalBlocker quiet(box);
        box->clear();
    }
    showCount();
}

void TFormPesquisaEncaminhamento::Button3Click()
{
    // All four conditions are joined with andEquals, so a row must match school, grade, shift and
    // status at once; a blank combo still contributes its empty text.
    applyFilter(Filter::equals(QStringLiteral("nome_escolas"), db_escola_5->currentText())
                    .andEquals(QStringLiteral("nomes_series"), db_serie_5->currentText())
                    .andEquals(QStringLiteral("nomes_turnos"), db_turno_5->currentText())
                    .andEquals(QStringLiteral("status"), db_status_5->currentText()),
                true);
    // After this search the rows are ordered by codigo, replacing any order chosen with the sort
    // radios; the school-and-status search leaves the order as it was.
    DM->cdsaluno->setIndexFieldNames(QStringLiteral("codigo"));
}

void TFormPesquisaEncaminhamento::btn_filtra_esc_statusClick()
{
    applyFilter(Filter::equals(QStringLiteral("nome_escolas"), db_escola_3->currentText())
                    .andEquals(QStringLiteral("status"), db_status_3->currentText()),
                true);
}

void TFormPesquisaEncaminhamento::BitBtn6Click()
{
    // The dataset may have been closed by the register screen; if it cannot be opened the search
    // is dropped without touching the filter or the total.
    if (!ui::openIfClosed(DM->cdsaluno))
        return;
    applyFilter(SearchControls::dateRange(QStringLiteral("data_atendimento"), DateTimePicker1, DateTimePicker2), true);
}

void TFormPesquisaEncaminhamento::btfiltragemClick()
{
    // Each pair ties a radio to the column it sorts by; since the radios are exclusive, only the
    // checked one decides the order.
    SearchControls::sortByFirstChecked(DM->cdsaluno, {{radioserie, "nomes_series"},
                                                      {radioescola, "nome_escolas"},
                                                      {radioturno, "nomes_turnos"},
                                                      {radionome, "nome_aluno"},
                                                      {radioid, "codigo"},
                                                      {radiodata, "DATA_ATENDIMENTO"}});
}

void TFormPesquisaEncaminhamento::done(int result)
{
    // The filter is handed back before the base class closes the dialog, while the dataset still
    // carries the search made here.
    RegisterForm::handSearchBack(DM->cdsaluno);
    QDialog::done(result);
}

void TFormPesquisaEncaminhamento::closeThroughSair()
{
    m_closeLock->closeWindow(); // only "Sair" or picking a request closes the window
}

bool TFormPesquisaEncaminhamento::eventFilter(QObject* watched, QEvent* event)
{
    // Clicking into a name box starts a new search from the whole list.
    if (event->type() == QEvent::MouseButtonPress && (watched == edtpesquisa || watched == edtbuscamae))
        btn_filtroClick();
    // The press is not consumed, so the box still gets it and takes focus after the reset.
    return QDialog::eventFilter(watched, event);
}
