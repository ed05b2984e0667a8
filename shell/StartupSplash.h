#pragma once

#include <QSplashScreen>

class QElapsedTimer;
class QProgressBar;

// What start-up shows while it connects and reads the standing registers: the name of
// the register being read and, once reading takes more than a moment, a bar.
class StartupSplash : public QSplashScreen {
    Q_OBJECT

public:
    StartupSplash();
    ~StartupSplash() override;

    // Called as a register is read; `rows` read so far.
    void reading(const QString& dataSet, int rows);

private:
    QProgressBar* m_bar;
    std::unique_ptr<QElapsedTimer> m_clock;
};
