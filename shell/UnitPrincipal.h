#pragma once

#include <QMainWindow>

// The program's main window: every sector and register is reached from here.
class TFormPrincipal : public QMainWindow {
    Q_OBJECT

public:
    explicit TFormPrincipal(QWidget* parent = nullptr);
};
