#pragma once

#include <QLabel>

namespace db {
class DataSource;
}

namespace ui {

class FieldLink;

// A field's text, shown and never edited.
class DBText : public QLabel {
    Q_OBJECT

public:
    explicit DBText(const QString& objectName, QWidget* parent = nullptr);
    void bind(db::DataSource* source, const QString& fieldName);

private:
    FieldLink* m_link;
};

} // namespace ui
