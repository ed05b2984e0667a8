#include "UnitCadastroLogs.h"

#include "Clock.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "Dialogs.h"
#include "GridSamples.h"
#include "Termination.h"
#include "U_Modulo.h"
#include "Workstation.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

RegisterForm::Definition accessLog()
{
    RegisterForm::Definition definition;
    definition.objectName = QStringLiteral("FormCadastroLogs");
    definition.caption = QStringLiteral("LOGS");
    definition.title = QStringLiteral("CADASTRO DE LOGS");
    definition.dataSet = DM->cds_logs;
    definition.dataSourceName = QStringLiteral("dslogs");
    definition.idField = QStringLiteral("ID");
    definition.idProcedure = QStringLiteral("SP_GEN_LOGS_ID");
    return definition;
}

// Enter in the user box moves on to the date, as Tab does.
class EnterMovesOn : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                static_cast<QWidget*>(watched)->nextInFocusChain()->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return false;
    }
};

} // namespace

TFormCadastroLogs::TFormCadastroLogs(QWidget* parent)
    : RegisterForm(parent, accessLog())
{
    addIdEdit(QStringLiteral("Código"));
    dbusuario = addEdit(QStringLiteral("dbusuario"), QStringLiteral("Usúario"), QStringLiteral("USUARIO"));
    dbusuario->installEventFilter(new EnterMovesOn(dbusuario));
    dbdata = addEdit(QStringLiteral("dbdata"), QStringLiteral("Data"), QStringLiteral("DATA"), false);
    dbdata->setEditMask(ui::DeclaredMasks::date);
    dbhora = addEdit(QStringLiteral("dbhora"), QStringLiteral("Hora"), QStringLiteral("HORA"), false);
    dbhora->setEditMask(ui::DeclaredMasks::time);
    dbip = addEdit(QStringLiteral("dbip"), QStringLiteral("IP Acesso"), QStringLiteral("IP"), false);
    lblipexterno = new QLabel(PnlPadrao);
    lblipexterno->setObjectName(QStringLiteral("lblipexterno"));
    lblipexterno->hide();
    setGridColumns({{QStringLiteral("USUARIO"), QStringLiteral("Usuário"), {ui::samples::shortName}},
                    {QStringLiteral("IP"), QStringLiteral("IP"), {ui::samples::ipAddress}},
                    {QStringLiteral("DATA"), QStringLiteral("DATA"), {ui::samples::date}},
                    {QStringLiteral("HORA"), QStringLiteral("HORA"), {ui::samples::time}}});
    resize(743, 495);
}

void TFormCadastroLogs::afterShow()
{
    lblipexterno->setText(Workstation::current().GetIPReal());
}

void TFormCadastroLogs::afterInsert()
{
    const QDateTime now = Clock::current().now();
    db::ClientDataSet* log = dataSet();
    log->setValue(QStringLiteral("USUARIO"), DM->CDSlogin->isActive() && DM->CDSlogin->recordCount() > 0
                                                 ? db::Value(DM->CDSlogin->displayText(QStringLiteral("USUARIO")))
                                                 : db::Value());
    log->setValue(QStringLiteral("DATA"), now.date());
    log->setValue(QStringLiteral("HORA"), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    log->setValue(QStringLiteral("IP"), lblipexterno->text().left(20));
}

void TFormCadastroLogs::bnteditarClick()
{
    // Entries are not changed after the fact.
}

void TFormCadastroLogs::bntcancelarClick()
{
    // Only the pending entry goes; the buttons stay as they are until the next save.
    guarded([this] { dataSet()->cancel(); });
}

void TFormCadastroLogs::bntgravarClick()
{
    if (dbusuario->text().trimmed().isEmpty()) {
        Dialogs::current().information(QStringLiteral("O campo nome é obrigatório"));
        dbusuario->setFocus();
        return;
    }
    guarded([this] {
        if (dataSet()->recordCount() > 0 || dataSet()->state() != db::ClientDataSet::State::Browse)
            dataSet()->edit();
        dataSet()->post();
        writeBack();
        ativabtn();
    });
}

bool TFormCadastroLogs::canDelete()
{
    return levelAbove(2);
}
