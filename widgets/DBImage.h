#pragma once

#include "widgets/DataControl.h"

#include <QLabel>

namespace ui {

// The picture kept in a BLOB field (the bytes of a picture file), read at the size of
// the box. Empty bytes, or bytes that are no picture, show nothing.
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

    QByteArray m_bytes;
    QSize m_shownFor; // the box size m_picture was read for
    QPixmap m_picture;
};

} // namespace ui
