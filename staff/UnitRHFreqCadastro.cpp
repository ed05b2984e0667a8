/*
 * Registers the attendance rows of DM->cds_rh_freq_corpo, which belong to month sheets in
 * DM->cds_rh_freq_cabeca, over three pages: the months, one row's boxes and the list of rows.
 * Before every read of either data set, a history mark is noted. The rows' write check then
 * refuses to save rows whose sheet was closed since that mark, and inserting, opening the rows
 * page and printing first re-read a sheet closed elsewhere. Days worked are proposed when their
 * box gains focus, and saving checks that every count fits in a month. Closing a month moves a
 * sheet's rows into the history, but only for users above level 5.
 */
#include "staff/UnitRHFreqCadastro.h"

#include "common/AccessLevel.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/FixedLists.h"
#include "data/AttendanceMonths.h"
#include "data/U_Modulo.h"
#include "data/dataset/Filter.h"
#include "data/firebird/DatabaseError.h"
#include "data/firebird/Transaction.h"
#include "preview/DocumentPreview.h"
#include "staff/UnitRHFreqPesquisa.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBNavigator.h"
#include "widgets/DBText.h"
#include "widgets/DataActions.h"
#include "widgets/GridSamples.h"
#include "widgets/MaskedEdit.h"
#include "widgets/ScreenOpener.h"
#include "widgets/SearchBox.h"
#include "widgets/SearchControls.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QWheelEvent>

#include <iterator>
#include <optional>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Kind = RegisterControl::Kind;
// Indexes into .pages in sheetRows, in the same order: CADASTRO, FREQUENCIA, LISTAGEM.
constexpr int monthPage = 0;
constexpr int rowsPage = 1;
constexpr int listPage = 2;
// A month's days worked before absences, leave and holidays, whatever its length.
constexpr int monthDays = 30;
// The most days any count of a month can hold.
constexpr int mostDays = 31;

// One day count of a row: the column read and the caption used in messages.
struct DayCount {
    const char* field;
    const char* label; // the box's caption, as the clerk sees it
};

// The counts the days worked are proposed from, and the proposal itself last.
constexpr DayCount takenDays[] = {
    {"FALTAS", "FALTAS"}, {"ATESTADO", "ATESTADO"}, {"LIC_GESTACAO", "LIC. GEST."}, {"DIAS_FERIAS", "D. FERIAS"}};
// Checked by canSave together with takenDays, but never added into the taken total.
constexpr DayCount workedDays = {"DIAS_TRABALHADO", "D. TRAB."};

// The row's count of a field, or none when it is empty.
std::optional<qint64> dayCount(const db::ClientDataSet* rows, const char* field)
{
    // The null test comes first, so an empty box reads as none rather than as 0.
    const db::Value value = rows->value(QString::fromLatin1(field));
    if (db::isNull(value))
        return std::nullopt;
    return rows->asInteger(QString::fromLatin1(field));
}

bool withinMonth(std::optional<qint64> count)
{
    // None passes. For example, 31 passes, while 32 and -1 fail.
    return !count || (*count >= 0 && *count <= mostDays);
}
// How far one notch of the mouse wheel moves the scroll box.
constexpr int wheelStep = 8;

RegisterControl count(const QString& name, const QString& label, const QString& field)
{
    // A typed count on the rows page.
    return {.name = name, .label = label, .field = field, .upperCase = false, .page = rowsPage};
}

RegisterControl lookedUp(const QString& name, const QString& label, const QString& field, const QString& mask = {})
{
    // Like a count, but with entry set false and an optional mask; used for the staff member's
    // registration number, job and admission date.
    return {.name = name,
            .label = label,
            .field = field,
            .mask = mask,
            .upperCase = false,
            .page = rowsPage,
            .entry = false};
}

RegisterControl choice(const QString& name, const QString& label, const QString& field, db::ClientDataSet* list,
                       const QString& keyField, const QString& listField)
{
    // A Lookup box over another data set, named by its key and list fields, spanning two body
    // columns on the rows page.
    return {.name = name,
            .label = label,
            .field = field,
            .kind = Kind::Lookup,
            .span = 2,
            .page = rowsPage,
            .lookup = {.dataSet = list, .keyField = keyField, .listField = listField}};
}

RegisterForm::Definition sheetRows()
{
    // The rows are detail rows of the month sheet; there is no ID procedure and no search field.
    // workPage is the rows page, and the single extra button is bntimprimir.
    return {
        .objectName = u"FormRHFreqCadastro"_s,
        .caption = u"SME - RH - CADASTRO FREQUENCIA"_s,
        .title = u"FREQUENCIA"_s,
        .dataSet = DM->cds_rh_freq_corpo,
        .dataSourceName = u"ds_rh_freq_corpo"_s,
        .idField = u"ID"_s,
        .detailRows = true,
        .searchLabel = u"ESCOLA"_s,
        .searchTitle = u"Digite para Localizar"_s,
        .openOnShow = false,
        .closeDataSetsOnClose = true,
        .enterMovesOn = true,
        .lockedCloseBox = true,
        .controls =
            {
                choice(u"dbescola"_s, u"LOCAL DE TRABALHO"_s, u"ID_ESCOLA"_s, DM->cds_escola, u"ID_ESCOLA"_s,
                       u"ESCOLA"_s),
                {.name = u"dbsituacao"_s, .label = u"SITUAÇAO"_s, .field = u"SITUACAO"_s, .span = 2, .page = rowsPage},
                choice(u"dbfunc"_s, u"NOME"_s, u"ID_FUNCIONARIO"_s, DM->cds_funcionario, u"ID"_s, u"NOME"_s),
                lookedUp(u"dbmatricula"_s, u"MATRICULA"_s, u"MATRICULA"_s),
                lookedUp(u"dbcargo"_s, u"CARGO"_s, u"CARGO"_s),
                lookedUp(u"dbdataadm"_s, u"DATA DE ADMISSÃO"_s, u"DATA_ADM"_s, ui::DeclaredMasks::date),
                count(u"dbfalta"_s, u"FALTAS"_s, u"FALTAS"_s),
                count(u"dbatestado"_s, u"ATESTADO"_s, u"ATESTADO"_s),
                count(u"dblic"_s, u"LIC. GEST."_s, u"LIC_GESTACAO"_s),
                count(u"dbferias"_s, u"D. FERIAS"_s, u"DIAS_FERIAS"_s),
                count(u"dbdiastrab"_s, u"D. TRAB."_s, u"DIAS_TRABALHADO"_s),
                count(u"dbhoraaula"_s, u"HORAS AULA"_s, u"HORAS_AULA"_s),
                {.name = u"dbadrural"_s, .label = u"AD. RURAL"_s, .field = u"ADICIONAL_ZONA_RURAL"_s, .page = rowsPage},
                {.name = u"dbadnot"_s, .label = u"AD. NOT"_s, .field = u"ADICIONAL_NOTURNO"_s, .page = rowsPage},
                {.name = u"dbobs"_s,
                 .label = u"OBSERVAÇÃO"_s,
                 .field = u"OBSERVACAO"_s,
                 .kind = Kind::Memo,
                 .upperCase = false,
                 .span = 3,
                 .page = rowsPage},
            },
        .bodyColumns = 4,
        .pages = {{u"tbcadastro"_s, u"CADASTRO"_s},
                  {u"tbfrequencia"_s, u"FREQUENCIA"_s},
                  {u"tblistagem"_s, u"LISTAGEM"_s}},
        .pagesName = u"pg"_s,
        .workPage = rowsPage,
        .required = u"-"_s, // the staff member, checked in canSave: a list, not a typed box
        .buttons = {{u"bntimprimir"_s, u"Imprimir"_s, true}},
        .gridName = u"DBGrid3"_s,
        .gridColumns = {{u"NOME_FUNCIONARIO"_s, u"NOME_FUNCIONARIO"_s, {ui::samples::personName}},
                        {u"NOME_ESCOLA"_s, u"NOME_ESCOLA"_s, {ui::samples::description}}},
    };
}

ui::DBText* monthText(const QString& name, const QString& field, QWidget* parent)
{
    // Read-only text bound to the month sheet's data source, in bold red, at least 120 pixels
    // wide.
    auto* text = new ui::DBText(name, parent);
    text->bind(DM->ds_rh_freq_cabeca, field);
    text->setStyleSheet(u"color: red; font-weight: bold;"_s);
    text->setMinimumWidth(120);
    return text;
}

} // namespace

TFormRHFreqCadastro::TFormRHFreqCadastro(QWidget* parent)
    : RegisterForm(parent, sheetRows())
    , pg(pages())
    , tbcadastro(page(monthPage))
    , tbfrequencia(page(rowsPage))
    , tblistagem(page(listPage))
    , dbdiastrab(control<ui::DBEdit>(u"dbdiastrab"_s))
    , DBGrid3(DBGrid1)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Noted before every read of the sheets, so a close made elsewhere after it shows.
    // When the database cannot tell, the older mark stays: a save then looks further back,
    // never less far.
    for (db::ClientDataSet* read : {DM->cds_rh_freq_cabeca, DM->cds_rh_freq_corpo})
        connect(read, &db::ClientDataSet::aboutToRead, this, [this] {
            try {
                // The mark is replaced only when the query succeeds; a database error leaves the
                // previous mark in place.
                m_historyMark = attendance::historyMark(DM->conexao);
            } catch (const db::DatabaseError&) {
            }
        });
    // The check receives the write transaction, and a non-empty result refuses the save; the
    // destructor removes it, because the lambda captures this.
    DM->cds_rh_freq_corpo->setWriteCheck([this](db::Transaction& transaction) { return closedSinceRead(transaction); });
    // This runs after the aboutToRead connections, so opening or refreshing here already notes the
    // mark.
    ativabanco();
    // The observation is a line or two: the rows list keeps the room.
    auto* notes = control<QWidget>(u"dbobs"_s);
    // For example, a line spacing of 16 pixels gives 16 × 2 + 12 = 44 pixels.
    notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 2 + 12);
    buildMonthPage();
    buildSheetHeader();
    buildScrollBox();
    buildSearchGroup();
    buildListPage();
    buildMenu();
    // totalPanel is given lbl_total; showTotal, connected and called below, writes to it, so this
    // line must come first.
    area(Area::Title)->addWidget(SearchControls::totalPanel(this, lbl_total, u"lbl_total"_s, u"0"_s));
    connect(button(u"bntimprimir"_s), &QPushButton::clicked, this, &TFormRHFreqCadastro::bntimprimirClick);
    // Focus entering dbdiastrab runs soma through eventFilter.
    dbdiastrab->installEventFilter(this);
    // The total follows layout changes and changes of data set, such as filtering or reopening.
    for (auto signal : {&db::DataSource::layoutChanged, &db::DataSource::dataSetChanged})
        connect(dataSource, signal, this, &TFormRHFreqCadastro::showTotal);
    showTotal();
    resize(1000, 660);
}

TFormRHFreqCadastro::~TFormRHFreqCadastro()
{
    // DM may already be gone when the program shuts down; the check is cleared only while it still
    // exists.
    if (DM)
        DM->cds_rh_freq_corpo->setWriteCheck(nullptr);
}

void TFormRHFreqCadastro::buildMonthPage()
{
    // This assumes the page's layout is a QBoxLayout; the rows are added under each other.
    auto* column = static_cast<QBoxLayout*>(tbcadastro->layout());
    auto* monthRow = new QHBoxLayout;
    DBText1 = monthText(u"DBText1"_s, u"ID"_s, tbcadastro);
    dbmes = new ui::DBComboBox(u"dbmes"_s, FixedLists::months(), false, tbcadastro);
    dbmes->bind(DM->ds_rh_freq_cabeca, u"MES"_s);
    dbmes->setEnabled(false); // the month sheets are chosen here, never changed
    monthRow->addWidget(new QLabel(u"ID"_s, tbcadastro));
    monthRow->addWidget(DBText1);
    monthRow->addWidget(new QLabel(u"MES"_s, tbcadastro));
    monthRow->addWidget(dbmes);
    monthRow->addStretch();
    column->addLayout(monthRow);

    DBGrid2 = new ui::DBGrid(u"DBGrid2"_s, tbcadastro);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    QFont large = DBGrid2->font();
    large.setPointSize(14);
    large.setBold(true);
    DBGrid2->setFont(large); // before the column is fitted to its longest month
    // The three month names are sample texts that the column width is fitted to.
    DBGrid2->bind(DM->ds_rh_freq_cabeca, {{u"MES"_s, u"MES"_s, {u"FEVEREIRO"_s, u"SETEMBRO"_s, u"NOVEMBRO"_s}}});
    DBGrid2->setStyleSheet(u"QHeaderView { color: red; font-weight: bold; }"_s);
    DBGrid2->setToolTip(u"Clica 2 vezes no mes"_s);
    DBGrid2->setMaximumWidth(340);
    // A double-click on a month does the same as the Frequencia button.
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &TFormRHFreqCadastro::BitBtn6Click);
    column->addWidget(DBGrid2, 1);

    auto* bar = new QHBoxLayout;
    BitBtn6 = SearchControls::plainButton(tbcadastro, u"BitBtn6"_s, u"Frequencia"_s);
    BitBtn7 = SearchControls::plainButton(tbcadastro, u"BitBtn7"_s, u"Sair"_s);
    btnfecharmes = SearchControls::plainButton(tbcadastro, u"btnfecharmes"_s, u"Fechar mês"_s);
    btnfecharmes->setToolTip(u"Guarda as linhas do mês no histórico e esvazia a folha para o próximo ano"_s);
    DBNavigator2 = new ui::DBNavigator(u"DBNavigator2"_s, tbcadastro);
    DBNavigator2->bind(DM->ds_rh_freq_cabeca);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormRHFreqCadastro::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFormRHFreqCadastro::BitBtn7Click);
    connect(btnfecharmes, &QPushButton::clicked, this, &TFormRHFreqCadastro::FecharMesClick);
    for (QPushButton* each : {BitBtn6, BitBtn7, btnfecharmes})
        bar->addWidget(each);
    bar->addStretch();
    bar->addWidget(DBNavigator2);
    column->addLayout(bar);
}

void TFormRHFreqCadastro::buildSheetHeader()
{
    auto* row = new QHBoxLayout;
    dbmesid = monthText(u"dbid"_s, u"ID"_s, tbfrequencia);
    DBText2 = monthText(u"DBText2"_s, u"MES"_s, tbfrequencia);
    row->addWidget(new QLabel(u"CODIGO"_s, tbfrequencia));
    row->addWidget(dbmesid);
    row->addWidget(new QLabel(u"MES"_s, tbfrequencia));
    row->addWidget(DBText2);
    row->addStretch();
    // Inserted at index 0, so the sheet's code and month sit above the row's boxes.
    static_cast<QBoxLayout*>(tbfrequencia->layout())->insertLayout(0, row);
}

void TFormRHFreqCadastro::buildScrollBox()
{
    // The row's boxes scroll when the window is made smaller than they need.
    QWidget* boxes = pageControls(rowsPage);
    ScrollBox1 = new QScrollArea(tbfrequencia);
    ScrollBox1->setObjectName(u"ScrollBox1"_s);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // replaceWidget hands back the layout item that held `boxes`; deleting it frees only the item,
    // and setWidget then takes the widget.
    delete tbfrequencia->layout()->replaceWidget(boxes, ScrollBox1);
    ScrollBox1->setWidget(boxes);
    ScrollBox1->setWidgetResizable(true);
    // For example, a size hint of 300 pixels gives a minimum of 302.
    ScrollBox1->setMinimumHeight(boxes->sizeHint().height() + 2);
    ScrollBox1->verticalScrollBar()->setSingleStep(wheelStep);
    // Wheel events on the viewport are taken by eventFilter and scrolled by wheelStep per notch.
    ScrollBox1->viewport()->installEventFilter(this);
}

void TFormRHFreqCadastro::buildSearchGroup()
{
    QBoxLayout* row = area(Area::Search);
    // Each call makes a labelled box in Panel2 whose typing runs search with a filter built from
    // `column` and the typed text.
    auto box = [this, row](const QString& name, const QString& label, const QString& column,
                           db::Filter (*filter)(const QString&, const QString&)) {
        auto* made = new QLineEdit(Panel2);
        made->setObjectName(name);
        ui::searchBox(made, [this, made, column, filter](const QString& typed) {
            return search(made, typed, filter(column, typed));
        });
        row->addWidget(new QLabel(label, Panel2));
        row->addWidget(made, 1);
        return made;
    };
    edtbuscafunc = box(u"edtbuscafunc"_s, u"FUNCIONARIO"_s, u"NOME_FUNCIONARIO"_s, &db::Filter::startsWith);
    // Observations are looked for by any words they hold, in any case.
    edt_obs = box(u"edt_obs"_s, u"OBS"_s, u"OBSERVACAO"_s, &db::Filter::containsAnyCase);
    btn_data = SearchControls::plainButton(Panel2, u"btn_data"_s, u"Data"_s);
    btn_data->hide(); // the rows carry no date to search by
    DBNavigator1 = new ui::DBNavigator(u"DBNavigator1"_s, Panel2);
    DBNavigator1->bind(dataSource);
    row->addWidget(DBNavigator1);
}

void TFormRHFreqCadastro::buildListPage()
{
    listagem = new ui::DBGrid(u"DBGrid1"_s, tblistagem);
    listagem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listagem->setSelectionBehavior(QAbstractItemView::SelectRows);
    listagem->bind(dataSource, {{u"MATRICULA"_s, u"MATRICULA"_s, {ui::samples::number}},
                                {u"NOME_FUNCIONARIO"_s, u"NOME_FUNCIONARIO"_s, {ui::samples::personName}},
                                {u"NOME_ESCOLA"_s, u"NOME_ESCOLA"_s, {ui::samples::description}}});
    static_cast<QBoxLayout*>(tblistagem->layout())->addWidget(listagem, 1);
}

void TFormRHFreqCadastro::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(u"MainMenu1"_s);
    QAction* advanced = MainMenu1->addMenu(u"Relatorios"_s)->addAction(u"Pesquisas Avançadas"_s);
    advanced->setObjectName(u"PesquisasAvancadas1"_s);
    connect(advanced, &QAction::triggered, this, &TFormRHFreqCadastro::PesquisasAvancadasClick);
    layout()->setMenuBar(MainMenu1);
}

void TFormRHFreqCadastro::ativabanco()
{
    // Sheets another screen left open were read before this one could note the history.
    db::ClientDataSet* sheets = DM->cds_rh_freq_cabeca;
    // The refresh happens only when neither data set is being edited and no change is pending; it
    // goes through aboutToRead, so the mark is noted again.
    if (sheets->isActive() && !sheets->isEditing() && !DM->cds_rh_freq_corpo->isEditing() && sheets->changeCount() == 0)
        sheets->refresh();
    for (db::ClientDataSet* each : {DM->cds_escola, DM->cds_rh_freq_cabeca, DM->cds_rh_freq_corpo, DM->cds_funcionario})
        each->open();
}

QString TFormRHFreqCadastro::closedSinceRead(db::Transaction& transaction) const
{
    std::set<qint64> sheets;
    // A set, so each sheet is checked once: five pending rows with ID 7 ask holdSheet once. Values
    // that are not integers, such as null, are skipped.
    for (const db::Value& id : DM->cds_rh_freq_corpo->pendingValues(u"ID"_s))
        if (const auto* number = std::get_if<qint64>(&id))
            sheets.insert(*number);
    for (const qint64 sheet : sheets)
        if (QString refusal = attendance::holdSheet(transaction, sheet, m_historyMark); !refusal.isEmpty())
            return refusal;
    return {};
}

bool TFormRHFreqCadastro::rereadIfClosedElsewhere()
{
    db::ClientDataSet* months = DM->cds_rh_freq_cabeca;
    bool closed = false;
    ui::guarded([&] {
        // Without a sheet there is no month to test, and the result stays false.
        if (!months->isActive() || months->isEmpty())
            return;
        const QString month = months->displayText(u"MES"_s);
        // A snapshot transaction used only to read; it is committed right after.
        db::Transaction transaction(DM->conexao, db::Transaction::Isolation::Snapshot);
        closed = attendance::closedSince(transaction, month, m_historyMark);
        transaction.commit();
        // Rows being typed or not yet stored stay for the save, which refuses them and reads again.
        if (!closed || months->isEditing() || dataSet()->isEditing() || months->changeCount() > 0)
            return;
        Dialogs::current().information(u"O mês foi fechado em outra estação: as linhas de %1 foram para o histórico "
                                       u"depois que esta folha foi lida. A folha foi lida de novo."_s.arg(month));
        months->refresh();
    });
    // This is true whenever the month was closed, even if pending edits prevented the re-read.
    return closed;
}

void TFormRHFreqCadastro::desativabanco()
{
    for (db::ClientDataSet* each : {DM->cds_escola, DM->cds_rh_freq_cabeca, DM->cds_rh_freq_corpo, DM->cds_funcionario})
        each->close();
}

std::vector<db::ClientDataSet*> TFormRHFreqCadastro::pendingDataSets() const
{
    // Pending changes are looked for in the rows first, then in the month sheets.
    return {DM->cds_rh_freq_corpo, DM->cds_rh_freq_cabeca};
}

void TFormRHFreqCadastro::afterShow()
{
    // Every showing starts on the months page.
    pg->setCurrentWidget(tbcadastro);
}

bool TFormRHFreqCadastro::canInsert()
{
    // The re-read comes first, so the emptiness test below sees the sheets as they are now.
    rereadIfClosedElsewhere();
    // A row belongs to a month sheet; without one it would be written with no month.
    if (!DM->cds_rh_freq_cabeca->isEmpty())
        return true;
    Dialogs::current().information(u"Não há folha de mês: as linhas de frequência pertencem a um mês. "
                                   u"Peça ao administrador que crie as folhas dos meses."_s);
    return false;
}

void TFormRHFreqCadastro::afterInsert()
{
    // Inserting and editing land the same way: the rows page, scrolled to the top, with focus on
    // the workplace.
    afterEdit();
}

void TFormRHFreqCadastro::afterEdit()
{
    pg->setCurrentWidget(tbfrequencia);
    ScrollBox1->ensureVisible(0, 0);
    control<QWidget>(u"dbescola"_s)->setFocus();
}

bool TFormRHFreqCadastro::canSave()
{
    // The person chosen, not the name shown: a filter left on the staff list may hide it.
    if (db::isNull(dataSet()->value(u"ID_FUNCIONARIO"_s))) {
        Dialogs::current().information(u"O campo nome é obrigatório"_s);
        control<QWidget>(u"dbfunc"_s)->setFocus();
        return false;
    }
    // Five counts are checked in the order of takenDays, then days worked. For example, FALTAS of
    // 40 gives "FALTAS: 40 dias não cabem num mês; informe de 0 a 31." Reading *days is sound
    // because withinMonth fails only when a value is present.
    std::vector<DayCount> counts(std::begin(takenDays), std::end(takenDays));
    counts.push_back(workedDays);
    for (const DayCount& count : counts) {
        if (const std::optional<qint64> days = dayCount(dataSet(), count.field); !withinMonth(days)) {
            Dialogs::current().information(u"%1: %2 dias não cabem num mês; informe de 0 a %3."_s
                                               .arg(QString::fromLatin1(count.label))
                                               .arg(*days)
                                               .arg(mostDays));
            return false;
        }
    }
    return true;
}

void TFormRHFreqCadastro::soma()
{
    db::ClientDataSet* rows = dataSet();
    // The proposal is written only while the row is being edited.
    if (!rows->isEditing())
        return;
    // Counts that cannot be a month's make no proposal; the save names them.
    qint64 taken = 0;
    for (const DayCount& count : takenDays) {
        const std::optional<qint64> days = dayCount(rows, count.field);
        if (!withinMonth(days))
            return;
        taken += days.value_or(0); // an empty count is 0
    }
    // For example, FALTAS 2, an empty ATESTADO, LIC 0 and FERIAS 10 give 30 − 12 = 18. FERIAS 31
    // alone gives −1, which canSave then refuses.
    rows->setValue(u"DIAS_TRABALHADO"_s, qint64(monthDays) - taken);
}

void TFormRHFreqCadastro::showTotal()
{
    // A closed data set shows a total of 0.
    lbl_total->setText(QString::number(dataSet()->isActive() ? dataSet()->recordCount() : 0));
}

bool TFormRHFreqCadastro::search(QLineEdit* box, const QString& typed, const db::Filter& filter)
{
    // When readyToSearch says no, nothing is filtered and the call returns false.
    if (!ui::readyToSearch(dataSet()))
        return false;
    // Only the box being typed in keeps its text, so a single filter applies at a time.
    SearchControls::emptyOtherBoxes({Editbusca, edtbuscafunc, edt_obs}, box);
    // An emptied box shows the whole sheet again, rows without the searched value included.
    return typed.isEmpty() ? ui::clearFilter(dataSet()) : ui::setFilter(dataSet(), filter);
}

void TFormRHFreqCadastro::EditbuscaChange(const QString& text)
{
    // The title's search box filters by the start of the school's name.
    search(Editbusca, text, db::Filter::startsWith(u"NOME_ESCOLA"_s, text));
}

void TFormRHFreqCadastro::BitBtn6Click()
{
    rereadIfClosedElsewhere();
    pg->setCurrentWidget(tbfrequencia);
}

void TFormRHFreqCadastro::BitBtn7Click()
{
    // Calls the base exit directly, skipping the override below, so the months page's Sair closes
    // the screen.
    RegisterForm::bntsairClick();
}

void TFormRHFreqCadastro::bntsairClick()
{
    // The rows page leads back to the months; the screen closes from there.
    pg->setCurrentWidget(tbcadastro);
}

void TFormRHFreqCadastro::bntimprimirClick()
{
    // The sheet printed is the one the database holds, never rows gone into the history.
    rereadIfClosedElsewhere();
    // The report is previewed over this screen after the re-read.
    documents::preview(u"TFormRHFreqRelatorio"_s, this);
}

void TFormRHFreqCadastro::PesquisasAvancadasClick()
{
    ui::openModal<TFormRHFreqPesquisa>(this);
}

void TFormRHFreqCadastro::FecharMesClick()
{
    // At level 5 or below, the button does nothing and shows no message.
    if (!levelAbove(5))
        return;
    db::ClientDataSet* months = DM->cds_rh_freq_cabeca;
    if (months->isEmpty())
        return;
    // Closing needs a row set with nothing being edited and no pending change.
    if (dataSet()->isEditing() || dataSet()->changeCount() > 0) {
        Dialogs::current().information(u"Salve ou cancele as alterações da folha antes de fechar o mês."_s);
        return;
    }
    const QString month = months->displayText(u"MES"_s);
    const std::optional<int> year = Dialogs::current().number(u"Fechar mês"_s, u"Ano da folha de %1:"_s.arg(month),
                                                              Clock::current().now().date().year(), 2000, 2100);
    if (!year)
        return;
    // The month as shown, a slash and the year, used in every message below.
    const QString closing = u"%1/%2"_s.arg(month).arg(*year);
    const qint64 sheet = months->asInteger(u"ID"_s);
    const auto nothingClosed = [&] {
        Dialogs::current().information(u"%1: a folha não tem linhas; nada foi fechado."_s.arg(closing));
    };
    ui::guarded([&] {
        // The rows are counted before the question, so an empty sheet is reported without asking.
        const int rows = attendance::sheetRowCount(DM->conexao, sheet);
        if (rows == 0) {
            nothingClosed();
            return;
        }
        // The sentence is singular for exactly one row and plural otherwise.
        const QString going = rows == 1 ? u"1 linha irá para o histórico"_s
                                        : u"%1 linhas irão para o histórico"_s.arg(rows);
        if (!Dialogs::current().question(u"Fechar mês"_s, u"Fechar %1 e esvaziar a folha? %2"_s.arg(closing, going),
                                         Dialogs::Icon::Warning, true))
            return;
        // closeMonth may refuse with a message, or move 0 rows if the sheet was emptied after the
        // count.
        const attendance::CloseResult result = attendance::closeMonth(DM->conexao, sheet, *year);
        if (!result.refusal.isEmpty()) {
            Dialogs::current().error(result.refusal);
            return;
        }
        // The sheets are re-read after a successful close, before the result is reported.
        months->refresh();
        if (result.rows == 0) {
            nothingClosed();
            return;
        }
        Dialogs::current().information(
            u"%1 fechado: %2 linha(s) guardadas no histórico.\nA folha está vazia para o próximo ano."_s.arg(closing)
                .arg(result.rows));
    });
}

bool TFormRHFreqCadastro::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbdiastrab && event->type() == QEvent::FocusIn)
        soma();
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel) {
        // 120 delta units make one notch. For example, a delta of 240 gives 2 notches and moves
        // the bar 16 pixels up.
        const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
        QScrollBar* bar = ScrollBox1->verticalScrollBar();
        bar->setValue(bar->value() - notches * wheelStep);
        // Returning true keeps the scroll area from also scrolling by its own step.
        return true;
    }
    // Every other event, including the focus event already handled for dbdiastrab, goes on to the
    // base filter.
    return RegisterForm::eventFilter(watched, event);
}
