/*
 * Wraps a Report in a QPrintPreviewDialog: each repaint the dialog asks for is drawn by rendering
 * the report onto its printer, and an added "Salvar PDF" action writes the same report through
 * saveAsPdf. The window holds a reference to the report, so the report must outlive the window.
 */
#include "preview/PreviewWindow.h"

#include "common/Dialogs.h"
#include "report/Report.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

namespace report {

PreviewWindow::PreviewWindow(const Report& report, QWidget* parent)
    : QPrintPreviewDialog(parent)
    , m_report(report)
    , m_pages(findChild<QPrintPreviewWidget*>())
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(report.title);
    printer()->setFullPage(true);
    printer()->setPageLayout(report.pageLayout());
    printer()->setDocName(report.title);
    // Every repaint, including the one refresh asks for, renders the report again, so the pages
    // show the values current at that moment.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { m_report.render(*printer); });

    savePdfAction = new QAction(QStringLiteral("Salvar PDF"), this);
    savePdfAction->setObjectName(QStringLiteral("savePdfAction"));
    connect(savePdfAction, &QAction::triggered, this, &PreviewWindow::savePdf);
    if (auto* toolbar = findChild<QToolBar*>()) {
        const QList<QAction*> actions = toolbar->actions();
        // Placed before the first action so it leads the toolbar; on an empty toolbar a null
        // "before" action appends it.
        toolbar->insertAction(actions.isEmpty() ? nullptr : actions.first(), savePdfAction);
    }
    if (m_pages)
        m_pages->fitInView();
    setWindowState(Qt::WindowNoState);
    // Tall enough for a fitted page, short enough for a 1366 x 768 desktop with its taskbar.
    resize(900, 680);
}

void PreviewWindow::refresh()
{
    if (m_pages)
        m_pages->updatePreview();
}

bool PreviewWindow::saveAsPdf(const Report& report)
{
    QString path = Dialogs::current().saveFileName(QStringLiteral("Salvar PDF"), report.title + QStringLiteral(".pdf"),
                                                   QStringLiteral("PDF (*.pdf)"));
    // An empty path means the dialog was cancelled: the result is false and no message is shown.
    if (path.isEmpty())
        return false;
    // The extension is matched without regard to case, so "LISTA.PDF" stays as it is while "lista"
    // becomes "lista.pdf".
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString error;
    if (report.writePdf(path, &error))
        return true;
    // The failure text that writePdf filled in is shown to the clerk before the false result.
    Dialogs::current().error(error);
    return false;
}

} // namespace report
