#pragma once

#include "shell/SectorScreen.h"

// The human-resources sector: staff, assets and the attendance sheets.
class TFormTelaRH : public SectorScreen {
    Q_OBJECT

public:
    explicit TFormTelaRH(QWidget* parent = nullptr);
};
