#pragma once

#include <QPlainTextEdit>

namespace db {
class DataSource;
}

namespace ui {

class FieldLink;

// Several lines of text bound to a field, written when the clerk leaves it or the row is
// posted.
class DBMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit DBMemo(const QString& objectName, QWidget* parent = nullptr);

    void bind(db::DataSource* source, const QString& fieldName);
    void setAutoEdit(bool on);
    void setUpperCase(bool on) { m_upperCase = on; }
    FieldLink* link() const { return m_link; }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();
    void flush();
    void userEdited();

    FieldLink* m_link;
    bool m_upperCase = false;
    bool m_dirty = false;
    bool m_settingText = false;
};

} // namespace ui
