#pragma once

#include "data/dataset/DataSource.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

// Ties one control to one field of a data source: tells the control when to show the
// field again and when to hand over what was typed (the row is posted, or the clerk
// leaves the control), and writes values into the field, showing the reason when the
// dataset refuses one.
class FieldLink : public QObject {
    Q_OBJECT

public:
    explicit FieldLink(QWidget* control);

    void bind(db::DataSource* source, const QString& fieldName);
    db::ClientDataSet* dataSet() const;
    const db::Field* field() const;
    const QString& fieldName() const { return m_fieldName; }
    // How messages name the field: the caption the clerk sees by the control (its
    // accessible name, else the label made its buddy); the field's name only when the
    // control has none.
    QString caption() const;

    // Typing puts the dataset into edit state; otherwise the control takes typing only
    // while a register has put the dataset into edit or insert.
    void setAutoEdit(bool on) { m_autoEdit = on; }
    bool editable() const;
    // Makes the dataset ready for a typed change; false when it cannot take one.
    bool beginEdit();

    db::Value value() const;
    QString displayText() const;
    // Writes a value or typed text; on refusal shows the reason and returns false.
    bool write(const db::Value& value);
    bool writeText(const QString& text);

signals:
    void refreshNeeded(); // show the field again
    void flushNeeded();   // hand over typed text now (the row is being posted)
    void controlLeft();   // the control lost the focus

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows a refusal of the dataset in the words of the screen: the field named by its
    // caption.
    void showRefusal(const QString& message) const;

    QPointer<QWidget> m_control;
    QPointer<db::DataSource> m_source;
    QString m_fieldName;
    bool m_autoEdit = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace ui
