#pragma once

#include "shell/SectorScreen.h"

// The attendance-sheet menu of the HR sector.
class TFormRHFreqMenu : public SectorScreen {
    Q_OBJECT

public:
    explicit TFormRHFreqMenu(QWidget* parent = nullptr);
};
