#pragma once

#include "widgets/DataControl.h"

#include <QLabel>

namespace ui {

// The picture kept in a BLOB field (the bytes of a picture file), scaled into the box.
// Empty bytes, or bytes that are no picture, show nothing.
class DBImage : public QLabel, public DataControl {
    Q_OBJECT

public:
    explicit DBImage(const QString& objectName, QWidget* parent = nullptr);
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showField() override;
    void showScaled();

    QPixmap m_picture;
};

} // namespace ui
