#include "DBText.h"

#include "FieldLink.h"

namespace ui {

DBText::DBText(const QString& objectName, QWidget* parent)
    : QLabel(parent)
    , m_link(new FieldLink(this))
{
    setObjectName(objectName);
    connect(m_link, &FieldLink::refreshNeeded, this, [this] { setText(m_link->displayText()); });
}

void DBText::bind(db::DataSource* source, const QString& fieldName)
{
    m_link->bind(source, fieldName);
}

} // namespace ui
