/*
 * Edits the single school-calendar record: three periods, each with a start date and an end date,
 * for infant education, elementary school and general registrations. calendar() lays the dates out
 * two per row, with no search bar and no grid. ativabtn keeps delete off after the base has set
 * the buttons. bnteditarClick edits the first record or, when the table is empty, appends one with
 * ID 1.
 */
#include "admin/UnitCadastroCronogramaEscolar.h"

#include "data/U_Modulo.h"
#include "widgets/DBEdit.h"
#include "widgets/DataActions.h"
#include "widgets/EditMask.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Every box here is a date entry under the shared date mask. The end dates pass an empty label.
RegisterControl date(const QString& name, const QString& label, const QString& field)
{
    return {.name = name, .label = label, .field = field, .mask = ui::DeclaredMasks::date};
}

// .commands lists only save, edit and cancel. With the search and the grid hidden, the form shows
// just the one record.
RegisterForm::Definition calendar()
{
    return {
        .objectName = u"FormCadastroCronogramaEscolar"_s,
        .caption = u"SME - CRONOGRAMA ESCOLAR"_s,
        .title = u"CRONOGRAMA CADASTRO ESCOLAR"_s,
        .dataSet = DM->cds_cad_cronograma_escolar,
        .dataSourceName = u"ds_cad_cronograma_escolar"_s,
        .idField = u"ID"_s,
        .openOnShow = false,
        .closeDataSetsOnClose = true,
        .enterMovesOn = true,
        // Each line: the first and the last day of one period.
        .controls = {{.name = u"DBText1"_s,
                      .label = u"ID"_s,
                      .field = u"ID"_s,
                      .kind = RegisterControl::Kind::ReadOnly,
                      .span = 2},
                     date(u"db_data_i_ed_i"_s, u"EDUCACAO INFANTIL"_s, u"DATA_I_E_I"_s),
                     date(u"db_data_f_ed_i"_s, {}, u"DATA_F_E_I"_s),
                     date(u"db_data_i_e_f"_s, u"ENSINO FUNDAMENTAL"_s, u"DATA_I_E_F"_s),
                     date(u"db_data_f_e_f"_s, {}, u"DATA_F_E_F"_s),
                     date(u"db_data_i_cad"_s, u"CADASTROS ESCOLARES"_s, u"DATA_I_CAD_GERAL"_s),
                     date(u"db_data_f_cad"_s, {}, u"DATA_F_CAD_GERAL"_s)},
        .bodyColumns = 2,
        .required = u"-"_s, // no date is required
        .commands = {{u"bntgravar"_s, u"Gravar"_s}, {u"bnteditar"_s, u"Editar"_s}, {u"bntcancelar"_s, u"Cancelar"_s}},
        .toolbarName = u"TBPadrao"_s,
        .showsSearch = false,
        .showsGrid = false,
    };
}

} // namespace

TFormCadastroCronogramaEscolar::TFormCadastroCronogramaEscolar(QWidget* parent)
    : RegisterForm(parent, calendar())
    , db_data_i_ed_i(control<ui::DBEdit>(u"db_data_i_ed_i"_s))
    , db_data_f_ed_i(control<ui::DBEdit>(u"db_data_f_ed_i"_s))
    , db_data_i_e_f(control<ui::DBEdit>(u"db_data_i_e_f"_s))
    , db_data_f_e_f(control<ui::DBEdit>(u"db_data_f_e_f"_s))
    , db_data_i_cad(control<ui::DBEdit>(u"db_data_i_cad"_s))
    , db_data_f_cad(control<ui::DBEdit>(u"db_data_f_cad"_s))
{
    resize(560, 260);
}

void TFormCadastroCronogramaEscolar::ativabtn()
{
    // The base runs first so that its enabling is done. Delete is then forced off, so the single
    // calendar record cannot be removed from here.
    RegisterForm::ativabtn();
    bntexcluir->setEnabled(false);
}

void TFormCadastroCronogramaEscolar::bnteditarClick()
{
    ui::guarded([this] {
        db::ClientDataSet* calendarRow = DM->cds_cad_cronograma_escolar;
        if (calendarRow->recordCount() == 0) {
            // A database from before the calendar row existed: the first edit makes it.
            calendarRow->append();
            // The ID is set by hand; this form's definition names no idProcedure.
            calendarRow->setValue(QStringLiteral("ID"), qint64{1});
        } else {
            // Calling first() before edit() makes the edit land on the first row, whatever the
            // cursor's position.
            calendarRow->first();
            calendarRow->edit();
        }
        desativabtn();
        // Focus goes to the first date box so typing can start at once.
        db_data_i_ed_i->setFocus();
    });
}
