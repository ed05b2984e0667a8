#include "UnitCadastroCronogramaEscolar.h"

#include "DBEdit.h"
#include "DBGrid.h"
#include "DBText.h"
#include "U_Modulo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

RegisterForm::Definition calendar()
{
    RegisterForm::Definition definition;
    definition.objectName = QStringLiteral("FormCadastroCronogramaEscolar");
    definition.caption = QStringLiteral("SME - CRONOGRAMA ESCOLAR");
    definition.title = QStringLiteral("CRONOGRAMA CADASTRO ESCOLAR");
    definition.dataSet = DM->cds_cad_cronograma_escolar;
    definition.dataSourceName = QStringLiteral("ds_cad_cronograma_escolar");
    definition.idField = QStringLiteral("ID");
    definition.openOnShow = false;
    definition.closeDataSetsOnClose = true;
    definition.enterMovesOn = true;
    return definition;
}

} // namespace

TFormCadastroCronogramaEscolar::TFormCadastroCronogramaEscolar(QWidget* parent)
    : RegisterForm(parent, calendar())
{
    Panel6->setObjectName(QStringLiteral("TBPadrao"));
    bntgravar->setText(QStringLiteral("Gravar"));
    bnteditar->setText(QStringLiteral("Editar"));
    bntcancelar->setText(QStringLiteral("Cancelar"));
    for (QWidget* unused : std::initializer_list<QWidget*>{bntnovo, bntexcluir, Panel2, DBGrid1})
        unused->hide();
    auto* buttons = static_cast<QHBoxLayout*>(Panel6->layout());
    buttons->removeWidget(bnteditar);
    buttons->insertWidget(buttons->indexOf(bntgravar) + 1, bnteditar);

    auto* id = new ui::DBText(QStringLiteral("DBText1"), this);
    id->bind(dataSource, QStringLiteral("ID"));
    dataPanel()->addWidget(new QLabel(QStringLiteral("ID"), this), 0, 0);
    dataPanel()->addWidget(id, 0, 1);
    const QString lines[3] = {QStringLiteral("EDUCACAO INFANTIL"), QStringLiteral("ENSINO FUNDAMENTAL"),
                              QStringLiteral("CADASTROS ESCOLARES")};
    for (int line = 0; line < 3; ++line)
        dataPanel()->addWidget(new QLabel(lines[line], this), line + 1, 0);
    db_data_i_ed_i = dateEdit(QStringLiteral("db_data_i_ed_i"), QStringLiteral("DATA_I_E_I"), 1, 1);
    db_data_f_ed_i = dateEdit(QStringLiteral("db_data_f_ed_i"), QStringLiteral("DATA_F_E_I"), 1, 2);
    db_data_i_e_f = dateEdit(QStringLiteral("db_data_i_e_f"), QStringLiteral("DATA_I_E_F"), 2, 1);
    db_data_f_e_f = dateEdit(QStringLiteral("db_data_f_e_f"), QStringLiteral("DATA_F_E_F"), 2, 2);
    db_data_i_cad = dateEdit(QStringLiteral("db_data_i_cad"), QStringLiteral("DATA_I_CAD_GERAL"), 3, 1);
    db_data_f_cad = dateEdit(QStringLiteral("db_data_f_cad"), QStringLiteral("DATA_F_CAD_GERAL"), 3, 2);
    setRequiredControl(nullptr); // no date is required
    resize(560, 260);
}

ui::DBEdit* TFormCadastroCronogramaEscolar::dateEdit(const QString& objectName, const QString& field, int row,
                                                     int column)
{
    auto* edit = new ui::DBEdit(objectName, this);
    edit->bind(dataSource, field);
    edit->setEditMask(ui::DeclaredMasks::date);
    dataPanel()->addWidget(edit, row, column);
    addEntryControl(edit);
    return edit;
}

void TFormCadastroCronogramaEscolar::ativabtn()
{
    RegisterForm::ativabtn();
    bntexcluir->setEnabled(false);
}

void TFormCadastroCronogramaEscolar::showEvent(QShowEvent* event)
{
    RegisterForm::showEvent(event);
    ativabtn();
}

void TFormCadastroCronogramaEscolar::bnteditarClick()
{
    guarded([this] {
        db::ClientDataSet* calendarRow = DM->cds_cad_cronograma_escolar;
        if (calendarRow->recordCount() == 0) {
            // A database from before the calendar row existed: the first edit makes it.
            calendarRow->append();
            calendarRow->setValue(QStringLiteral("ID"), qint64{1});
        } else {
            calendarRow->first();
            calendarRow->edit();
        }
        desativabtn();
        db_data_i_ed_i->setFocus();
    });
}
