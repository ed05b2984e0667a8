#include "DataActions.h"

#include "ClientDataSet.h"
#include "DatabaseError.h"
#include "Dialogs.h"

#include <QApplication>
#include <QCursor>

namespace ui {

namespace {

// The wait cursor for as long as a call to the database runs.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

bool readyToSearch(const db::ClientDataSet* dataSet)
{
    const auto state = dataSet->state();
    if (state != db::ClientDataSet::State::Edit && state != db::ClientDataSet::State::Insert)
        return true;
    Dialogs::current().information(QStringLiteral("Salve ou cancele as operações antes de pesquisar."));
    return false;
}

bool readyToReread(db::ClientDataSet* dataSet)
{
    return readyToSearch(dataSet) && (!dataSet->isActive() || dataSet->changeCount() == 0 || writeBack(dataSet));
}

bool guarded(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const db::DatabaseError& error) {
        Dialogs::current().error(error.userMessage());
        return false;
    }
}

bool writeBack(db::ClientDataSet* dataSet)
{
    const QString pending = QStringLiteral("Não foi possível salvar as alterações; elas continuam pendentes.\n\n");
    db::ApplyResult result;
    try {
        const BusyCursor busy;
        result = dataSet->applyUpdates(0);
    } catch (const db::DatabaseError& error) {
        Dialogs::current().error(pending + error.userMessage());
        return false;
    }
    if (result.ok())
        return true;
    Dialogs::current().error(pending + result.message());
    return false;
}

} // namespace ui
