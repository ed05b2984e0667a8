#pragma once

#include <QApplication>

// The program's application object. A database error that a screen did not handle
// itself is shown to the clerk and the event ends there, instead of ending the program.
class GuardedApplication : public QApplication {
    Q_OBJECT

public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
