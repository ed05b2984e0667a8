#pragma once

#include "widgets/DataControl.h"

#include <QLabel>

namespace ui {

// A field's text, shown and never edited.
class DBText : public QLabel, public DataControl {
    Q_OBJECT

public:
    explicit DBText(const QString& objectName, QWidget* parent = nullptr);

private:
    void showField() override;
};

} // namespace ui
