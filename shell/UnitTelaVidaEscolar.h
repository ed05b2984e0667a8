#pragma once

#include "shell/SectorScreen.h"

// The school-life sector: placement requests, vacancies and students.
class TFormTelaVidaEscolar : public SectorScreen {
    Q_OBJECT

public:
    explicit TFormTelaVidaEscolar(QWidget* parent = nullptr);
};
