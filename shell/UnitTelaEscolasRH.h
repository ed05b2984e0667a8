#pragma once

#include "shell/SectorScreen.h"

// The schools' human resources: the staff list.
class TFormTelaEscolasRH : public SectorScreen {
    Q_OBJECT

public:
    explicit TFormTelaEscolasRH(QWidget* parent = nullptr);
};
