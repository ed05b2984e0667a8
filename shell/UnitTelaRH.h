#pragma once

#include "SectorScreen.h"

// The human-resources sector: staff, assets and the attendance sheets.
class TFormTelaRH : public SectorScreen {
    Q_OBJECT

public:
    explicit TFormTelaRH(QWidget* parent = nullptr);
};
