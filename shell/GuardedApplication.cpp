/*
 * Runs every event through QApplication::notify inside a try block. A db::DatabaseError that
 * escapes a handler is journaled and shown to the clerk, and the event is reported as not handled.
 */
#include "shell/GuardedApplication.h"

#include "common/Dialogs.h"
#include "common/SystemJournal.h"
#include "data/firebird/DatabaseError.h"

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::DatabaseError& error) {
        SystemJournal::databaseError(error.message());
        Dialogs::current().error(error.userMessage());
        return false;
    }
}
