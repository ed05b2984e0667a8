#pragma once

#include "shell/SectorScreen.h"

// The schools sector: students, schools, grades, shifts, vacancies, classes and the
// annual registration.
class TFormTelaEscolas : public SectorScreen {
    Q_OBJECT

public:
    explicit TFormTelaEscolas(QWidget* parent = nullptr);
};
