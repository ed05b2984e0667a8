/*
 * Wraps the dataset calls screens make: guarded turns a DatabaseError into a journal entry and a
 * dialog, writeBack applies pending updates and sorts the refusals, and the filter helpers first
 * check that no row is being typed. writeBack handles an outdated refusal by cancelling and
 * rereading from the topmost master, reports other refusals together, then walks through each
 * conflict offering to reload the stored record.
 */
#include "widgets/DataActions.h"

#include "common/Dialogs.h"
#include "common/SystemJournal.h"
#include "data/dataset/ClientDataSet.h"
#include "data/dataset/Filter.h"
#include "data/firebird/DatabaseError.h"

#include <QApplication>
#include <QCursor>

namespace ui {

namespace {

// The wait cursor for as long as a call to the database runs.
class BusyCursor {
public:
    // The override is set on construction and restored on destruction, so the cursor comes back
    // even when the call throws.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is disabled so each override is restored exactly once.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

QString notSaved()
{
    return QStringLiteral("Não foi possível salvar as alterações; elas continuam pendentes.\n\n");
}

QString shown(const db::Field& field, const db::Value& value)
{
    // Binary values show as their size rather than their bytes.
    if (const auto* bytes = std::get_if<QByteArray>(&value))
        return QStringLiteral("(%1 bytes)").arg(bytes->size());
    const QString text = db::ClientDataSet::displayText(field, value);
    // Empty text gets an explicit marker so a blank value still reads clearly in the comparison.
    return text.isEmpty() ? QStringLiteral("(vazio)") : u'"' + text + u'"';
}

// What another workstation stored, next to what the clerk typed, for the fields where
// they differ.
QString comparison(const db::ClientDataSet& rows, const db::ClientDataSet::StoredRecord& stored,
                   const db::ClientDataSet::PendingRecord& pending)
{
    QStringList lines;
    // Only fields present in both records are compared, and equal values are skipped, so the text
    // lists just the differences.
    for (size_t f = 0; f < pending.values.size() && f < stored.values.size(); ++f) {
        if (pending.values[f] == stored.values[f])
            continue;
        const db::Field& field = rows.fields()[f];
        lines << QStringLiteral("%1: o seu %2; gravado %3")
                     .arg(field.name, shown(field, pending.values[f]), shown(field, stored.values[f]));
    }
    return lines.join(u'\n');
}

// A row another workstation changed or deleted after it was read: the clerk sees both
// versions and either takes the stored one or keeps the change pending.
void settleConflict(const db::ApplyResult::Failure& failure)
{
    db::ClientDataSet* rows = failure.dataSet;
    QString text = notSaved();
    try {
        // Reading the stored record can itself fail; then the error is journaled and shown, and no
        // choice is offered.
        const db::ClientDataSet::StoredRecord stored = rows->databaseRecord(failure.record);
        const db::ClientDataSet::PendingRecord pending = rows->pendingRecord(failure.record);
        if (stored.gone)
            text += QStringLiteral("Outra estação excluiu %1 depois que ele foi lido.").arg(failure.row);
        else
            text += QStringLiteral("Outra estação alterou %1 depois que ele foi lido:\n\n").arg(failure.row) +
                    comparison(*rows, stored, pending);
    } catch (const db::DatabaseError& error) {
        SystemJournal::databaseError(failure.row + QStringLiteral(": ") + error.message());
        Dialogs::current().error(text + failure.row + QStringLiteral(": ") + error.userMessage());
        return;
    }
    const int choice = Dialogs::current().choose(QStringLiteral("QUADRIVIO"), text,
                                                 {QStringLiteral("Recarregar o registro"),
                                                  QStringLiteral("Manter pendente")},
                                                 Dialogs::Icon::Warning);
    // Choice 0 is the first button, reloading the record; any other answer leaves the change
    // pending.
    if (choice == 0)
        guarded([&] { rows->reloadRecord(failure.record); });
}

} // namespace

bool readyToSearch(const db::ClientDataSet* dataSet)
{
    if (!dataSet->isEditing())
        return true;
    Dialogs::current().information(QStringLiteral("Salve ou cancele as operações antes de pesquisar."));
    return false;
}

bool readyToReread(db::ClientDataSet* dataSet)
{
    // A closed dataset, or one with no pending changes, rereads without writing; otherwise the
    // changes must be stored first.
    return readyToSearch(dataSet) && (!dataSet->isActive() || dataSet->changeCount() == 0 || writeBack(dataSet));
}

bool guarded(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const db::DatabaseError& error) {
        SystemJournal::databaseError(error.message());
        Dialogs::current().error(error.userMessage());
        return false;
    }
}

bool writeBack(db::ClientDataSet* dataSet)
{
    db::ApplyResult result;
    try {
        // The busy cursor's scope ends with the try block, so it is gone before any dialog
        // appears.
        const BusyCursor busy;
        result = dataSet->applyUpdates(0);
    } catch (const db::DatabaseError& error) {
        SystemJournal::refusedSave(error.message());
        Dialogs::current().error(notSaved() + error.userMessage());
        return false;
    }
    if (result.ok())
        return true;
    // The journal gets the whole message on one line.
    SystemJournal::refusedSave(result.message().replace(u'\n', QStringLiteral("; ")));
    // The first outdated refusal ends the handling: the clerk sees its reason, the rows are
    // cancelled and read again, and the remaining refusals are not reported.
    for (const auto& failure : result.reasons) {
        if (failure.kind != db::ApplyResult::FailureKind::Outdated)
            continue;
        // Rows read before a change that forbids writing them are worth nothing now: the
        // clerk is told why and sees the rows as they are.
        Dialogs::current().error(failure.reason);
        db::ClientDataSet* top = dataSet;
        // Walks up the master links to the dataset that has none; that one is cancelled and
        // refreshed.
        while (top->master())
            top = top->master();
        guarded([top] {
            top->cancelUpdates();
            top->refresh();
        });
        return false;
    }
    db::ApplyResult others;
    // Refusals that are not conflicts, and conflicts with no dataset to compare against, are
    // gathered into one message shown before any conflict dialog.
    for (const auto& failure : result.reasons) {
        if (failure.kind != db::ApplyResult::FailureKind::Conflict || !failure.dataSet) {
            ++others.failures;
            others.reasons << failure;
        }
    }
    if (!others.ok())
        Dialogs::current().error(notSaved() + others.message());
    // Each conflict then gets its own dialog, in order.
    for (const auto& failure : result.reasons)
        if (failure.kind == db::ApplyResult::FailureKind::Conflict && failure.dataSet)
            settleConflict(failure);
    // Reached only after some refusal, so nothing is reported as fully stored.
    return false;
}

bool setFilter(db::ClientDataSet* dataSet, const db::Filter& filter)
{
    // The new filter replaces the old in one pass over the rows: switching the old one
    // off first would show, and make the grid read, every row in between.
    return readyToSearch(dataSet) && guarded([&] {
               dataSet->setFilter(filter.text());
               dataSet->setFiltered(true);
           });
}

bool reopenUnfiltered(db::ClientDataSet* dataSet)
{
    return readyToReread(dataSet) && guarded([&] {
               // Closing before the filter is switched off and opening afterwards makes the open
               // read with no filter.
               dataSet->close();
               dataSet->setFiltered(false);
               dataSet->open();
           });
}

bool openIfClosed(db::ClientDataSet* dataSet)
{
    return guarded([&] {
        // An open dataset is left as it is, and the call still counts as a success.
        if (!dataSet->isActive())
            dataSet->open();
    });
}

bool clearFilter(db::ClientDataSet* dataSet)
{
    // Unlike reopenUnfiltered, pending changes are not written first, since no rows are read
    // again.
    return readyToSearch(dataSet) && guarded([&] { dataSet->setFiltered(false); });
}

} // namespace ui
