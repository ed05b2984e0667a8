#include "ReportForm.h"

#include "PreviewWindow.h"

namespace report {

ReportForm::ReportForm(QObject* parent, const QString& objectName, const QString& caption)
    : QObject(parent)
{
    setObjectName(objectName);
    QuickRep1.title = caption;
}

ReportForm::~ReportForm()
{
    delete m_preview; // a modeless preview paints from this document's layout
    if (m_release)
        m_release();
}

PreviewWindow* ReportForm::previewWindow() const
{
    return m_preview;
}

void ReportForm::preview(QWidget* parent, bool modal)
{
    if (modal) {
        PreviewWindow window(QuickRep1, parent);
        window.exec();
        return;
    }
    if (!m_preview) {
        m_preview = new PreviewWindow(QuickRep1, parent);
        m_preview->setAttribute(Qt::WA_DeleteOnClose, false);
    } else {
        m_preview->refresh();
    }
    m_preview->show();
    m_preview->raise();
}

} // namespace report
