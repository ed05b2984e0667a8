#pragma once

#include "DatabaseError.h"
#include "Dialogs.h"

#include <QWidget>

#include <memory>

// Opens a screen the usual way: created when chosen, shown modally over `parent`,
// destroyed when it closes. A screen that fails while opening (its data cannot be read)
// shows the reason and leaves everything as it was.
template <typename Screen>
void openModal(QWidget* parent)
{
    try {
        const std::unique_ptr<Screen> screen = std::make_unique<Screen>(parent);
        screen->exec();
    } catch (const db::DatabaseError& error) {
        Dialogs::current().error(error.userMessage());
    }
}
