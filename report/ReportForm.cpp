/*
 * Names the document object and captions its report; destroying the document deletes its view
 * window if one is still open.
 */
#include "report/ReportForm.h"

namespace report {

ReportForm::ReportForm(QObject* parent, const QString& objectName, const QString& caption)
    : QObject(parent)
{
    setObjectName(objectName);
    QuickRep1.title = caption;
}

ReportForm::~ReportForm()
{
    delete m_view;
}

} // namespace report
