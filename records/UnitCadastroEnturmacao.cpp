/*
 * Edits class groups and the pupils placed in them as a master-detail pair. Each group row in
 * cdscabeca holds its class, school, grade and shift, chosen from lookup lists, and each line in
 * cdscorpo holds one pupil, picked from the yearly registrations by CODIGO. RegisterForm builds
 * both grids and their buttons from classGroups(); the constructor fetches them and adds the pupil
 * row, the print and sort controls and a line total. A pupil-name search filters the lines of the
 * group it was typed in, and moving to another group lifts it. Choosing a pupil checks for repeats
 * and other groups, and saving checks each new line's pupil is still registered.
 */
#include "records/UnitCadastroEnturmacao.h"

#include "common/Dialogs.h"
#include "data/Registrations.h"
#include "data/U_Modulo.h"
#include "data/dataset/Filter.h"
#include "preview/DocumentPreview.h"
#include "records/UnitCadastroTurmas.h"
#include "widgets/AgeLabel.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DataActions.h"
#include "widgets/GridSamples.h"
#include "widgets/SearchControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using Kind = RegisterControl::Kind;

// A Kind::Lookup control: it stores keyField of the chosen row of list into field and shows
// listField.
RegisterControl lookup(const QString& name, const QString& label, const QString& field, db::ClientDataSet* list,
                       const QString& keyField, const QString& listField)
{
    return {.name = name,
            .label = label,
            .field = field,
            .kind = Kind::Lookup,
            .lookup = {.dataSet = list, .keyField = keyField, .listField = listField}};
}

// The single detail, Panel1, is reached later as details(0) for its grid, data source and buttons.
RegisterForm::Definition classGroups()
{
    return {
        .objectName = u"FormCadastroEnturmacao"_s,
        .caption = u"CADASTRO DE ENTURMACAO"_s,
        .title = u"CADASTRO DE ENTURMACAO"_s,
        .dataSet = DM->cdscabeca,
        .dataSourceName = u"dscabeca"_s,
        .idField = u"ID"_s,
        .idProcedure = u"SP_GEN_ENTURMACAO_ID"_s,
        .searchLabel = u"ALUNO"_s,
        .searchTitle = u"Pesquisar"_s,
        .openOnShow = false,
        .closeDataSetsOnClose = true,
        .controls = {lookup(u"dbturmas"_s, u"Turmas"_s, u"ID_TURMAS"_s, DM->cds_turmas, u"ID"_s, u"TURMA"_s),
                     lookup(u"dbescola"_s, u"Escola"_s, u"ID_ESCOLA"_s, DM->cds_escola, u"ID_ESCOLA"_s, u"ESCOLA"_s),
                     lookup(u"dbserie"_s, u"Serie"_s, u"ID_SERIE"_s, DM->cds_serie, u"SERIE_ID"_s, u"SERIE"_s),
                     lookup(u"dbturno"_s, u"Turno"_s, u"ID_TURNO"_s, DM->cds_turno, u"TUNO_ID"_s, u"TURNO"_s)},
        .bodyColumns = 2,
        .required = u"-"_s, // a group may be saved with any choice left empty
        .buttons = {{u"bntfiltrar"_s, u"Filtro"_s, true}},
        .gridName = u"DBGrid2"_s,
        .gridColumns = {{u"NOME_TURMA"_s, u"TURMA"_s, {ui::samples::shortName}},
                        {u"NOME_ESCOLA"_s, u"ESCOLA"_s, {ui::samples::description}},
                        {u"NOME_SERIE"_s, u"SERIE"_s, {ui::samples::shortName}},
                        {u"NOME_TURNO"_s, u"TURNO"_s, {ui::samples::shortName}}},
        .details = {{.name = u"Panel1"_s,
                     .gridName = u"dbgrid_enturma"_s,
                     .dataSet = DM->cdscorpo,
                     .dataSourceName = u"dscorpo"_s,
                     .columns = {{u"NOME_ALUNO"_s, u"NOME_ALUNO"_s, {ui::samples::personName}},
                                 {u"DATA_NASC"_s, u"DATA_NASC"_s, {ui::samples::date}}},
                     .insert = {u"bntnovo_1"_s, u"Incluir"_s},
                     .cancel = {u"bntcancelar_1"_s, u"Cancela"_s},
                     .remove = {u"bntexcluir_1"_s, u"Apagar"_s},
                     .save = {u"bntgravar_1"_s, u"Salvar"_s}}},
    };
}

// The line field that holds the pupil's registration CODIGO, as set up by setListSource in
// buildPupilRow.
const QString pupilField = u"ID_ALUNO"_s;

} // namespace

// The base constructor builds the header controls, grids and detail buttons first; the
// initialisers then take them by name or from details(0).
TFormCadastroEnturmacao::TFormCadastroEnturmacao(QWidget* parent)
    : RegisterForm(parent, classGroups())
    , dbturmas(control<ui::DBLookupComboBox>(u"dbturmas"_s))
    , dbescola(control<ui::DBLookupComboBox>(u"dbescola"_s))
    , dbserie(control<ui::DBLookupComboBox>(u"dbserie"_s))
    , dbturno(control<ui::DBLookupComboBox>(u"dbturno"_s))
    , bntfiltrar(button(u"bntfiltrar"_s))
    , DBGrid2(DBGrid1)
    , dbgrid_enturma(details(0)->grid)
    , bntnovo_1(details(0)->insertButton)
    , bntcancelar_1(details(0)->cancelButton)
    , bntexcluir_1(details(0)->deleteButton)
    , bntgravar_1(details(0)->saveButton)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    SpeedButton1 = SearchControls::plainButton(this, u"SpeedButton1"_s, u"CAD TURMAS"_s);
    // The class-register button goes in row 0, column 4 of the data panel.
    dataPanel()->addWidget(SpeedButton1, 0, 4);
    buildPupilRow();
    buildLineExtras();
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormCadastroEnturmacao::SpeedButton1Click);
    connect(bntfiltrar, &QPushButton::clicked, this, &TFormCadastroEnturmacao::bntfiltrarClick);
    // The count follows the group selected and its lines as they come and go.
    connect(details(0)->dataSource, &db::DataSource::layoutChanged, this, &TFormCadastroEnturmacao::showTotal);
    // If the group now current is not the one the search was typed in, the search is lifted, so a
    // filter never carries over to another group's lines. The two groups are compared by record
    // handle at recNo.
    connect(dataSource, &db::DataSource::currentChanged, this, [this] {
        if (DM->cdscabeca->recordAt(DM->cdscabeca->recNo()) != m_searchedGroup)
            liftPupilSearch();
        showTotal();
    });
    // What is said of a chosen pupil belongs to that line only.
    connect(details(0)->dataSource, &db::DataSource::currentChanged, lblaviso, &QLabel::clear);
    resize(1100, 680);
}

void TFormCadastroEnturmacao::buildPupilRow()
{
    auto* banner = new QLabel(u"ENTURMACAO DE ALUNOS"_s, this);
    banner->setObjectName(u"Panel3"_s);
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet(u"color: red; font: bold 14pt 'Liberation Sans';"_s);
    dbnomealuno = new ui::DBLookupComboBox(u"dbnomealuno"_s, this);
    // The combo writes the chosen CODIGO into the current line's ID_ALUNO and lists the
    // registrations by NOME_ALUNO.
    dbnomealuno->bind(details(0)->dataSource, pupilField);
    dbnomealuno->setListSource(DM->cds_cad_escolar_anual, u"CODIGO"_s, u"NOME_ALUNO"_s);
    dbnomealuno->setStyleSheet(u"font: 12pt;"_s);
    details(0)->addEntryControl(dbnomealuno);
    // activated is emitted only on a user's choice, not on programmatic changes, so moving between
    // lines does not re-run the checks.
    connect(dbnomealuno, &QComboBox::activated, this, &TFormCadastroEnturmacao::pupilChosen);
    lb_idade = new QLabel(this);
    lb_idade->setObjectName(u"lb_idade"_s);
    lb_idade->setStyleSheet(u"color: red; font: bold 16pt;"_s);
    lb_idade->setMinimumWidth(120);
    // The age follows DATA_NASC of the current line, not of the group.
    ui::followAge(lb_idade, details(0)->dataSource, u"DATA_NASC"_s);
    lblaviso = new QLabel(this);
    lblaviso->setObjectName(u"lblaviso"_s);
    lblaviso->setStyleSheet(u"color: #b35900;"_s);

    auto* pupil = new QGridLayout;
    pupil->addWidget(banner, 0, 0, 1, 3);
    pupil->addWidget(new QLabel(u"NOME DO ALUNO:"_s, this), 1, 0);
    pupil->addWidget(dbnomealuno, 1, 1);
    pupil->addWidget(lb_idade, 1, 2);
    pupil->addWidget(lblaviso, 2, 1, 1, 2);
    pupil->setColumnStretch(1, 1);
    // Between the groups' grid and the lines.
    area(Area::Side)->insertLayout(1, pupil);
}

void TFormCadastroEnturmacao::buildLineExtras()
{
    // The cast assumes the detail button panel's layout is a box layout. add() inserts before the
    // last item, so the print button, the total and the sort box land in that order above it.
    auto* column = static_cast<QBoxLayout*>(details(0)->buttonPanel()->layout());
    const auto add = [column](QWidget* widget) { column->insertWidget(column->count() - 1, widget); };
    bntimprimir = SearchControls::plainButton(this, u"bntimprimir"_s, u"Imprimir"_s);
    connect(bntimprimir, &QPushButton::clicked, this, &TFormCadastroEnturmacao::bntimprimirClick);
    add(bntimprimir);
    add(SearchControls::totalPanel(this, DBText1, u"DBText1"_s, u"0"_s));
    auto* sort = new QGroupBox(this);
    auto* sortRows = new QVBoxLayout(sort);
    radionome = new QRadioButton(u"Nome"_s, sort);
    radionome->setObjectName(u"radionome"_s);
    btfiltragem = SearchControls::plainButton(sort, u"btfiltragem"_s, u"Filtrar por"_s);
    connect(btfiltragem, &QPushButton::clicked, this, &TFormCadastroEnturmacao::btfiltragemClick);
    sortRows->addWidget(radionome);
    sortRows->addWidget(btfiltragem);
    add(sort);
}

void TFormCadastroEnturmacao::ativabanco()
{
    for (db::ClientDataSet* each : {DM->cds_cad_escolar_anual, DM->cdscabeca, DM->cdscorpo, DM->cds_turmas,
                                    DM->cds_escola, DM->cds_serie, DM->cds_turno})
        each->open();
}

void TFormCadastroEnturmacao::desativabanco()
{
    for (db::ClientDataSet* each : {DM->cds_cad_escolar_anual, DM->cdscabeca, DM->cdscorpo, DM->cds_turmas,
                                    DM->cds_escola, DM->cds_serie, DM->cds_turno})
        each->close();
}

void TFormCadastroEnturmacao::afterShow()
{
    showTotal();
}

void TFormCadastroEnturmacao::showTotal()
{
    // Reads the "qtd" aggregate of the lines. An inactive data set, or a value that is not a
    // qint64, shows 0.
    const db::Value count = DM->cdscorpo->isActive() ? DM->cdscorpo->aggregate(u"qtd"_s) : db::Value();
    const qint64* lines = std::get_if<qint64>(&count);
    DBText1->setText(QString::number(lines ? *lines : 0));
}

void TFormCadastroEnturmacao::pupilChosen()
{
    db::ClientDataSet* lines = DM->cdscorpo;
    // The chosen pupil is read back from the current line; a null choice ends the checks.
    const db::Value chosen = lines->value(pupilField);
    lblaviso->clear();
    if (db::isNull(chosen))
        return;
    const int field = lines->fieldIndex(pupilField);
    // Scans every row but the current one. For example, pupil 17 on row 2 while row 5 picks 17
    // again brings up the message, and row 5's pupil is set back to null.
    for (int row = 0; row < lines->recordCount(); ++row) {
        if (row != lines->recNo() && lines->storedValueAt(row, field) == chosen) {
            Dialogs::current().information(u"Aluno já está nesta turma."_s);
            ui::guarded([lines] { lines->setValue(pupilField, db::Value()); });
            return;
        }
    }
    QStringList others;
    ui::guarded([&] {
        // Asks for the other groups holding this pupil, passing the current group's ID, and names
        // each through groupName. A failed query leaves others empty, so no notice shows.
        for (const qint64 group :
             db::Registrations::classGroupsOf(DM->conexao, std::get<qint64>(chosen), DM->cdscabeca->asInteger(u"ID"_s)))
            others << groupName(group);
    });
    if (!others.isEmpty())
        lblaviso->setText(u"Este aluno também está em: %1"_s.arg(others.join(u"; "_s)));
}

// A linear search of the loaded groups for id. The non-empty display texts of class, school, grade
// and shift are joined with " - ", so T1, E1, empty and M give "T1 - E1 - M". A group not among
// the loaded rows gives "turma 42" for id 42.
QString TFormCadastroEnturmacao::groupName(qint64 id) const
{
    db::ClientDataSet* groups = DM->cdscabeca;
    const int key = groups->fieldIndex(u"ID"_s);
    for (int row = 0; row < groups->recordCount(); ++row) {
        if (groups->storedValueAt(row, key) != db::Value(id))
            continue;
        QStringList names;
        for (const char* name : {"NOME_TURMA", "NOME_ESCOLA", "NOME_SERIE", "NOME_TURNO"}) {
            const int field = groups->fieldIndex(QString::fromLatin1(name));
            const QString text = db::ClientDataSet::displayText(groups->fields()[size_t(field)],
                                                                groups->storedValueAt(row, field));
            if (!text.isEmpty())
                names << text;
        }
        return names.join(u" - "_s);
    }
    return u"turma %1"_s.arg(id);
}

bool TFormCadastroEnturmacao::canSave()
{
    // A line is stored only with its pupil, and only while the pupil's registration is
    // still in the database. Lines stored before are left as they are.
    db::ClientDataSet* lines = DM->cdscorpo;
    const int field = lines->fieldIndex(pupilField);
    QList<qint64> pupils;
    for (int row = 0; lines->isActive() && row < lines->recordCount(); ++row) {
        // The line being typed counts even before it is a pending change; other rows count only
        // when pending.
        const bool typed = row == lines->recNo() && lines->isEditing();
        if (!typed && !lines->hasPendingChange(lines->recordAt(row)))
            continue;
        const db::Value pupil = lines->valueAt(row, field);
        if (db::isNull(pupil)) {
            // Moves to the offending line so the clerk sees which one lacks a pupil.
            lines->moveTo(row);
            Dialogs::current().information(u"Escolha o aluno da linha antes de salvar."_s);
            return false;
        }
        pupils << std::get<qint64>(pupil);
    }
    QList<qint64> gone;
    // A failed query refuses the save.
    if (!ui::guarded([&] { gone = db::Registrations::missing(DM->conexao, pupils); }))
        return false;
    if (gone.isEmpty())
        return true;
    // Only the first missing pupil is shown, with its number, and the current line moves to that
    // pupil's line.
    lines->locate(pupilField, gone.first());
    Dialogs::current().information(u"O cadastro escolar nº %1 foi apagado em outra estação de trabalho.\n"
                                   "Escolha outro aluno para esta linha ou apague-a."_s.arg(gone.first()));
    return false;
}

void TFormCadastroEnturmacao::EditbuscaChange(const QString& text)
{
    // Keeps lines whose name starts with the text. On success the current group is remembered, so
    // leaving it lifts the search.
    if (ui::setFilter(DM->cdscorpo, db::Filter::startsWith(u"NOME_ALUNO"_s, text)))
        m_searchedGroup = DM->cdscabeca->recordAt(DM->cdscabeca->recNo());
}

void TFormCadastroEnturmacao::liftPupilSearch()
{
    // Forgets the searched group. When the box is empty and the lines are unfiltered there is
    // nothing to lift. Otherwise the box is cleared with signals blocked, so the search does not
    // run again on the empty text.
    m_searchedGroup = {};
    if (Editbusca->text().isEmpty() && !DM->cdscorpo->filtered())
        return;
    {
        const QSignalBlocker quiet(Editbusca);
        Editbusca->clear();
    }
    if (DM->cdscorpo->isActive())
        ui::clearFilter(DM->cdscorpo);
}

QString TFormCadastroEnturmacao::deleteQuestion()
{
    // The group's lines go with it, also those a pupil search hides.
    db::ClientDataSet* lines = DM->cdscorpo;
    const db::Value group = DM->cdscabeca->value(u"ID"_s);
    const int key = lines->fieldIndex(u"ID"_s);
    int count = 0;
    // everyRecord with isLive counts every live line of this group, including those a filter
    // hides. Three such lines give "as 3 linha(s)".
    if (lines->isActive())
        for (const db::RecordHandle line : lines->everyRecord())
            if (lines->isLive(line) && lines->storedValue(line, key) == group)
                ++count;
    const QString question = RegisterForm::deleteQuestion();
    if (count == 0)
        return question;
    return u"Esta turma tem %1 aluno(s) enturmado(s): as %1 linha(s) de alunos serão excluídas com ela.\n\n%2"_s.arg(
        QString::number(count), question);
}

void TFormCadastroEnturmacao::bntfiltrarClick()
{
    // Only empties the name box; unlike liftPupilSearch it does not block its signals.
    Editbusca->clear();
}

void TFormCadastroEnturmacao::btfiltragemClick()
{
    // Name order is the only sort offered; with the radio unchecked nothing changes.
    if (radionome->isChecked())
        ui::guarded([] { DM->cdscorpo->setIndexFieldNames(u"NOME_ALUNO"_s); });
}

void TFormCadastroEnturmacao::bntimprimirClick()
{
    // The class list prints the whole class, never the pupils a search left shown.
    if (!ui::readyToSearch(DM->cdscorpo))
        return;
    // The search is lifted only after readyToSearch succeeds.
    liftPupilSearch();
    documents::preview(u"TRelEnturmacao"_s, this);
}

void TFormCadastroEnturmacao::SpeedButton1Click()
{
    // One class register beside this screen, shown again when asked for again.
    if (!m_classes)
        m_classes = new TFormCadastroTurmas(this);
    m_classes->show();
    m_classes->raise();
    m_classes->activateWindow();
}
