#pragma once

#include "common/Dialogs.h"
#include "data/firebird/DatabaseError.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

// How screens are opened. The usual way: created when chosen, shown modally over
// `parent`, destroyed when it closes. A screen that fails while opening (its data cannot
// be read) shows the reason and leaves everything as it was.
namespace ui {

template <typename Screen>
void openModal(QWidget* parent, const std::function<void(Screen*)>& prepare = {})
{
    try {
        const std::unique_ptr<Screen> screen = std::make_unique<Screen>(parent);
        if (prepare)
            prepare(screen.get());
        screen->exec();
    } catch (const db::DatabaseError& error) {
        Dialogs::current().error(error.userMessage());
    }
}

// The one screen of its kind that is kept once made: created on first use with `owner`
// as its parent, then shown again with the rows, filter and position it was left with.
template <typename Screen>
Screen* keptScreen(QWidget* owner)
{
    static QPointer<Screen> kept;
    if (!kept)
        kept = new Screen(owner);
    return kept;
}

// The outermost window above a screen, which outlives it: the owner for the screens a
// screen keeps for the whole run.
inline QWidget* runOwner(QWidget* screen)
{
    QWidget* owner = screen;
    while (owner->parentWidget())
        owner = owner->parentWidget();
    return owner;
}

template <typename Screen>
void openKept(QWidget* owner)
{
    try {
        keptScreen<Screen>(owner)->exec();
    } catch (const db::DatabaseError& error) {
        Dialogs::current().error(error.userMessage());
    }
}

} // namespace ui
