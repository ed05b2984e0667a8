#pragma once

#include <QLabel>

namespace db {
class DataSource;
}

namespace ui {

class FieldLink;

// The picture kept in a BLOB field (the bytes of a picture file), scaled into the box.
// Empty bytes, or bytes that are no picture, show nothing.
class DBImage : public QLabel {
    Q_OBJECT

public:
    explicit DBImage(const QString& objectName, QWidget* parent = nullptr);
    void bind(db::DataSource* source, const QString& fieldName);
    bool hasPicture() const { return !m_picture.isNull(); }
    FieldLink* link() const { return m_link; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void showScaled();

    FieldLink* m_link;
    QPixmap m_picture;
};

} // namespace ui
