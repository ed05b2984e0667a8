#pragma once

#include "widgets/DataControl.h"

#include <QPlainTextEdit>

namespace ui {

// Several lines of text bound to a field, written when the clerk leaves it or the row is
// posted.
class DBMemo : public QPlainTextEdit, public DataControl {
    Q_OBJECT

public:
    explicit DBMemo(const QString& objectName, QWidget* parent = nullptr);

    bool flush() override;

private:
    void showField() override;
    void userEdited();
};

} // namespace ui
