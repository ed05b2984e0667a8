/*
 * Keeps LOGS entries through the shared register form built from accessLog, with new IDs from
 * SP_GEN_LOGS_ID. afterShow reads the workstation's external address into a hidden label, and
 * afterInsert copies that label into IP for each new entry, so the address is only there after the
 * screen has been shown. Edit does nothing, cancel drops only the pending change, and save
 * requires a user before posting.
 */
#include "shell/UnitCadastroLogs.h"

#include "common/Dialogs.h"
#include "data/U_Modulo.h"
#include "shell/Termination.h"
#include "shell/Workstation.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DataActions.h"
#include "widgets/EditMask.h"
#include "widgets/EnterMovesFocus.h"
#include "widgets/GridSamples.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

RegisterForm::Definition accessLog()
{
    return {
        .objectName = u"FormCadastroLogs"_s,
        .caption = u"LOGS"_s,
        .title = u"CADASTRO DE LOGS"_s,
        .dataSet = DM->cds_logs,
        .dataSourceName = u"dslogs"_s,
        .idField = u"ID"_s,
        .idProcedure = u"SP_GEN_LOGS_ID"_s,
        .controls = {{.name = u"dbid"_s, .label = u"Código"_s, .field = u"ID"_s, .entry = false},
                     {.name = u"dbusuario"_s, .label = u"Usúario"_s, .field = u"USUARIO"_s},
                     {.name = u"dbdata"_s,
                      .label = u"Data"_s,
                      .field = u"DATA"_s,
                      .mask = ui::DeclaredMasks::date,
                      .upperCase = false},
                     {.name = u"dbhora"_s,
                      .label = u"Hora"_s,
                      .field = u"HORA"_s,
                      .mask = ui::DeclaredMasks::time,
                      .upperCase = false},
                     {.name = u"dbip"_s, .label = u"IP Acesso"_s, .field = u"IP"_s, .upperCase = false}},
        .stamp = {.user = u"USUARIO"_s, .date = u"DATA"_s, .time = u"HORA"_s},
        .gridColumns = {{u"USUARIO"_s, u"Usuário"_s, {ui::samples::shortName}},
                        {u"IP"_s, u"IP"_s, {ui::samples::ipAddress}},
                        {u"DATA"_s, u"DATA"_s, {ui::samples::date}},
                        {u"HORA"_s, u"HORA"_s, {ui::samples::time}}},
    };
}

} // namespace

TFormCadastroLogs::TFormCadastroLogs(QWidget* parent)
    : RegisterForm(parent, accessLog())
    , dbusuario(control<ui::DBEdit>(u"dbusuario"_s))
    , dbdata(control<ui::DBEdit>(u"dbdata"_s))
    , dbhora(control<ui::DBEdit>(u"dbhora"_s))
    , dbip(control<ui::DBEdit>(u"dbip"_s))
    , lblipexterno(new QLabel(PnlPadrao))
{
    // Enter in the user box moves on to the date, as Tab does.
    ui::enterMovesFocus(this, {dbusuario});
    lblipexterno->setObjectName(QStringLiteral("lblipexterno"));
    // The label is never shown; it only carries the address from afterShow to afterInsert.
    lblipexterno->hide();
    resize(743, 495);
}

void TFormCadastroLogs::afterShow()
{
    // The address is read once per showing, and every entry inserted afterwards reuses it.
    lblipexterno->setText(Workstation::current().GetIPReal());
}

void TFormCadastroLogs::afterInsert()
{
    // Only the first 20 characters are kept; a 25-character text loses its last 5.
    dataSet()->setValue(QStringLiteral("IP"), lblipexterno->text().left(20));
}

void TFormCadastroLogs::bnteditarClick()
{
    // Entries are not changed after the fact.
}

void TFormCadastroLogs::bntcancelarClick()
{
    // Only the pending entry goes; the buttons stay as they are until the next save.
    ui::guarded([this] { dataSet()->cancel(); });
}

void TFormCadastroLogs::bntgravarClick()
{
    // A user field holding only spaces counts as empty.
    if (dbusuario->text().trimmed().isEmpty()) {
        Dialogs::current().information(QStringLiteral("O campo nome é obrigatório"));
        dbusuario->setFocus();
        return;
    }
    ui::guarded([this] {
        // Edit is called whenever rows exist or the set is not browsing. Only an empty set that is
        // still browsing goes straight to post.
        if (dataSet()->recordCount() > 0 || dataSet()->state() != db::ClientDataSet::State::Browse)
            dataSet()->edit();
        dataSet()->post();
        // The buttons are reset only after the post and the write-back. If guarded stops at a
        // failed step, ativabtn is not reached.
        ui::writeBack(dataSet());
        ativabtn();
    });
}

bool TFormCadastroLogs::canDelete()
{
    // Deletion depends on the access-level check with threshold 2.
    return levelAbove(2);
}
