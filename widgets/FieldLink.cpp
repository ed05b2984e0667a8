/*
 * Connects one control to one named field. bind turns the data source's signals into refreshNeeded
 * or flushNeeded, and an event filter reports the control's focus loss as controlLeft. write and
 * writeText go through editable and beginEdit before handing the value to the dataset. The field
 * is looked up by name on every call, so the link follows whatever fields the dataset has at that
 * moment.
 */
#include "widgets/FieldLink.h"

#include "common/Dialogs.h"
#include "common/SystemJournal.h"
#include "data/firebird/DatabaseError.h"

#include <QEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace ui {

FieldLink::FieldLink(QWidget* control)
    : m_control(control)
{
    control->installEventFilter(this);
}

bool FieldLink::eventFilter(QObject* watched, QEvent* event)
{
    // The event is never consumed; the control still handles its own focus loss.
    if (event->type() == QEvent::FocusOut)
        emit controlLeft();
    return QObject::eventFilter(watched, event);
}

void FieldLink::bind(db::DataSource* source, const QString& fieldName)
{
    // Dropping the old connections first keeps a rebind from delivering each signal twice; a null
    // source just leaves the link unbound.
    for (const auto& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_source = source;
    m_fieldName = fieldName;
    if (source) {
        m_connections << connect(source, &db::DataSource::currentChanged, this, &FieldLink::refreshNeeded);
        m_connections << connect(source, &db::DataSource::layoutChanged, this, &FieldLink::refreshNeeded);
        m_connections << connect(source, &db::DataSource::stateChanged, this, &FieldLink::refreshNeeded);
        m_connections << connect(source, &db::DataSource::aboutToPost, this, &FieldLink::flushNeeded);
        m_connections << connect(source, &db::DataSource::fieldChanged, this, [this](int changed) {
            db::ClientDataSet* data = dataSet();
            const db::Field* shown = field();
            if (!data || !shown)
                return;
            // A looked-up value follows its key while the row is edited.
            const bool keyOfLookup = shown->kind == db::FieldKind::Lookup &&
                                     changed == data->fieldIndex(shown->keyField);
            if (changed == data->fieldIndex(m_fieldName) || keyOfLookup)
                emit refreshNeeded();
        });
    }
    // Emitted even without a source, so the control shows the new binding, or nothing, at once.
    emit refreshNeeded();
}

db::ClientDataSet* FieldLink::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

const db::Field* FieldLink::field() const
{
    db::ClientDataSet* data = dataSet();
    const int index = data ? data->fieldIndex(m_fieldName) : -1;
    // Points into the dataset's own field list; null when there is no dataset or no field of that
    // name.
    return index < 0 ? nullptr : &data->fields()[static_cast<size_t>(index)];
}

bool FieldLink::editable() const
{
    db::ClientDataSet* data = dataSet();
    if (!data || !data->isActive() || !field())
        return false;
    if (field()->kind != db::FieldKind::Data)
        return false;
    // Only plain data fields take typing. In Browse state it needs auto edit and at least one
    // record; Edit or Insert always allows it.
    return data->state() != db::ClientDataSet::State::Browse || (m_autoEdit && data->recordCount() > 0);
}

bool FieldLink::beginEdit()
{
    db::ClientDataSet* data = dataSet();
    if (!editable())
        return false;
    // Edit and Insert are left as they are; only Browse is switched to Edit.
    if (data->state() == db::ClientDataSet::State::Browse)
        data->edit();
    return true;
}

db::Value FieldLink::value() const
{
    db::ClientDataSet* data = dataSet();
    if (!data || !data->isActive() || !field())
        return {};
    try {
        return data->value(m_fieldName);
    } catch (const db::DatabaseError&) {
        return {};
    }
}

QString FieldLink::displayText() const
{
    const db::Field* f = field();
    return f ? db::ClientDataSet::displayText(*f, value()) : QString();
}

QString FieldLink::caption() const
{
    if (!m_control)
        return m_fieldName;
    QString shown = m_control->accessibleName();
    if (shown.isEmpty()) {
        for (const QLabel* label : m_control->window()->findChildren<QLabel*>()) {
            if (label->buddy() == m_control) {
                // Mnemonic ampersands are removed here and trailing colons below, so a label
                // "&Nome:" gives "Nome".
                shown = label->text().remove(u'&');
                break;
            }
        }
    }
    shown = shown.trimmed();
    while (shown.endsWith(u':'))
        shown.chop(1);
    return shown.isEmpty() ? m_fieldName : shown;
}

void FieldLink::showRefusal(const QString& message) const
{
    QString said = message;
    const QString shown = caption();
    if (!m_fieldName.isEmpty() && shown != m_fieldName)
        said.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(m_fieldName))),
                     shown);
    Dialogs::current().error(said);
}

bool FieldLink::write(const db::Value& value)
{
    if (!beginEdit())
        return false;
    try {
        dataSet()->setValue(m_fieldName, value);
    } catch (const db::DatabaseError& error) {
        // The journal gets the dataset's full message; the clerk sees only its user message.
        SystemJournal::databaseError(error.message());
        showRefusal(error.userMessage());
        return false;
    }
    return true;
}

bool FieldLink::writeText(const QString& text)
{
    if (!beginEdit())
        return false;
    // Said here in the screen's words; the dataset refuses it the same way.
    const db::Field* target = field();
    // Counts code points, not UTF-16 units, so a character outside the basic plane counts once.
    // Example: width 10 and 12 characters refuse the text, naming both counts.
    const qsizetype characters = text.toUcs4().size();
    if (target && target->isText() && target->width > 0 && characters > target->width) {
        Dialogs::current().error(QStringLiteral("O campo %1 aceita no máximo %2; o texto tem %3.")
                                     .arg(caption(), target->width == 1
                                                         ? QStringLiteral("1 caractere")
                                                         : QStringLiteral("%1 caracteres").arg(target->width))
                                     .arg(characters));
        return false;
    }
    try {
        dataSet()->setText(m_fieldName, text);
    } catch (const db::DatabaseError& error) {
        SystemJournal::databaseError(error.message());
        showRefusal(error.userMessage());
        return false;
    }
    return true;
}

} // namespace ui
