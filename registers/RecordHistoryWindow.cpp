/*
 * Shows the change history of one record of an audited table in a grid and lets the clerk print
 * it. showCurrent is the entry point: it derives the table and key from a dataset's current row,
 * builds the caption text, runs the window modally and reports database errors. The constructor
 * reads the history rows into m_rows, which the grid reaches through m_source. print hands the
 * same rows and caption to the printed document.
 */
#include "registers/RecordHistoryWindow.h"

#include "common/Dialogs.h"
#include "common/SystemJournal.h"
#include "data/ChangeHistory.h"
#include "data/dataset/ClientDataSet.h"
#include "data/dataset/DataSource.h"
#include "data/firebird/DatabaseError.h"
#include "documents/RecordHistoryDocument.h"
#include "preview/DocumentPreview.h"
#include "widgets/DBGrid.h"
#include "widgets/GridSamples.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The history is read in the initializer list, so a database failure throws before the window
// exists, and showCurrent catches it. m_source is built from m_rows, which works only because
// m_rows is declared before it in the class.
RecordHistoryWindow::RecordHistoryWindow(db::Connection& connection, const QString& table, const QString& key,
                                         const QString& subject, QWidget* parent)
    : QDialog(parent)
    , lblregistro(new QLabel(this))
    , dbhistorico(new ui::DBGrid(u"dbhistorico"_s, this))
    , bntimprimir(new QPushButton(u"Imprimir"_s, this))
    , bntfechar(new QPushButton(u"Fechar"_s, this))
    , m_rows(history::openRecordHistory(connection, table, key, this))
    , m_source(new db::DataSource(m_rows, this))
    , m_subject(subject)
{
    setObjectName(u"FormHistorico"_s);
    setWindowTitle(u"Histórico"_s);
    lblregistro->setObjectName(u"lblregistro"_s);
    bntimprimir->setObjectName(u"bntimprimir"_s);
    bntfechar->setObjectName(u"bntfechar"_s);
    QFont bold = lblregistro->font();
    bold.setBold(true);
    lblregistro->setFont(bold);
    // A long name wraps rather than widen the window past the desktop.
    lblregistro->setWordWrap(true);
    // With no history the caption says so, e.g. "Encaminhamento nº 15: ANA LIMA — nenhuma
    // alteração registrada", and the grid stays empty.
    lblregistro->setText(m_rows->isEmpty() ? subject + u" — nenhuma alteração registrada"_s : subject);

    const QStringList action{u"alteração"_s};
    // Values are mostly names and places; longer ones show whole when the window is widened.
    const QStringList value{ui::samples::shortName};
    // Beside the signed-in user and the workstation the program gave, what the server
    // itself knew of the connection: its database login and the address it saw.
    dbhistorico->bind(m_source, {{u"DATA"_s, u"Data"_s, {ui::samples::date}},
                                 {u"HORA"_s, u"Hora"_s, {ui::samples::time}},
                                 {u"USUARIO"_s, u"Usuário"_s, {ui::samples::shortName}},
                                 {u"USUARIO_BANCO"_s, u"Login no banco"_s, {u"QUADRIVIO"_s}},
                                 {u"ESTACAO"_s, u"Estação"_s, {ui::samples::ipAddress}},
                                 {u"ENDERECO"_s, u"IP no servidor"_s, {ui::samples::ipAddress}},
                                 {u"ACAO"_s, u"Ação"_s, action},
                                 {u"CAMPO"_s, u"Campo"_s, {u"DATA_ATENDIMENTO"_s}},
                                 {u"ANTES"_s, u"Antes"_s, value},
                                 {u"DEPOIS"_s, u"Depois"_s, value}});
    // An empty history leaves nothing to print.
    bntimprimir->setEnabled(!m_rows->isEmpty());
    connect(bntimprimir, &QPushButton::clicked, this, &RecordHistoryWindow::print);
    connect(bntfechar, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bntimprimir);
    buttons->addWidget(bntfechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblregistro);
    layout->addWidget(dbhistorico, 1);
    layout->addLayout(buttons);
    // Every column side by side, within the desktop: the window is made as wide as they need.
    dbhistorico->setShowsEveryColumn(true);
    resize(1200, 520);
}

void RecordHistoryWindow::showCurrent(db::ClientDataSet* rows, const QString& caption, const QString& nameField,
                                      QWidget* parent)
{
    const QString table = rows->tableName();
    // An empty dataset and a row whose key column is blank both give an empty key, so one message
    // covers both.
    const QString key = rows->isEmpty() ? QString() : rows->asString(history::keyColumnOf(table));
    if (key.isEmpty()) {
        Dialogs::current().information(u"Selecione um registro para ver o histórico."_s);
        return;
    }
    // E.g. caption "Encaminhamento", key "15" and a name field holding "ANA LIMA" give
    // "Encaminhamento nº 15: ANA LIMA".
    const QString subject = caption + u" nº "_s + key + u": "_s + rows->asString(nameField);
    try {
        // The window lives on the stack and exec blocks, so it is gone once the clerk closes it.
        RecordHistoryWindow window(*rows->connection(), table, key, subject, parent);
        window.exec();
    } catch (const db::DatabaseError& error) {
        // The journal gets the server's message; the clerk gets the readable one.
        SystemJournal::databaseError(error.message());
        Dialogs::current().error(error.userMessage());
    }
}

void RecordHistoryWindow::print()
{
    // The document is built anew on each click from the rows read when the window opened, not
    // reread.
    const TRelHistorico document(m_rows, m_subject);
    documents::previewModal(document, this);
}
