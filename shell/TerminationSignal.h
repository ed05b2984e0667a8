#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the program on SIGTERM (a session log-out, a system shutdown) or SIGINT (Ctrl+C
// in the terminal that started it) as an ordinary exit does: no question, the windows
// close, the connection is closed and the main window writes its log line.
//
// No signal handler runs at all. Both signals stay blocked in every thread and are read
// from a signal descriptor by the GUI thread, through a notifier. A handler would run in
// whichever thread the signal lands in, and one landing in a database-engine thread
// leaves the engine unable to close the connection afterwards.
class TerminationSignal : public QObject {
    Q_OBJECT

public:
    // Blocks both signals in the calling thread, which every thread it starts inherits:
    // call first thing in main, before any thread exists. Programs the process starts
    // get them unblocked again.
    static void blockInEveryThread();

    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

    // Whether a signal came, even before the event loop could read it: a start-up that
    // it interrupted has nothing to report.
    static bool arrived();

private:
    void received();

    int m_descriptor;
    QSocketNotifier* m_notifier;
};
