#pragma once

#include <QComboBox>

namespace db {
class DataSource;
}

namespace ui {

class FieldLink;

// A drop-down of fixed texts bound to a field: it stores the chosen text. A closed list
// accepts only its items; an open one also takes what the clerk types.
class DBComboBox : public QComboBox {
    Q_OBJECT

public:
    DBComboBox(const QString& objectName, const QStringList& items, bool acceptsTyping, QWidget* parent = nullptr);

    void bind(db::DataSource* source, const QString& fieldName);
    void setAutoEdit(bool on);
    void setUpperCase(bool on) { m_upperCase = on; }
    FieldLink* link() const { return m_link; }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();
    void chosen(const QString& text);
    // Text typed into an open list reaches the field when it is left or the row posted.
    void handOverTyped();

    FieldLink* m_link;
    bool m_upperCase = false;
    bool m_settingText = false;
};

} // namespace ui
