/*
 * Opens documents from the registry over a screen: preview chooses the modal or the modeless path
 * from the opening kind of the document's registry entry, and savePdf goes straight to the PDF
 * dialog. The modeless path keeps one PreviewWindow per document, recorded with document.setView,
 * and reuses it on later calls.
 */
#include "preview/DocumentPreview.h"

#include "data/U_Modulo.h"
#include "documents/DocumentRegistry.h"
#include "preview/PreviewWindow.h"
#include "report/ReportForm.h"

namespace documents {

void preview(const QString& name, QWidget* screen)
{
    // The document is opened before its entry is looked up, and the entry returned by find is
    // dereferenced, so the name must be registered.
    report::ReportForm* document = Registry::of(*DM).open(name, screen);
    if (Registry::find(name)->opening == Opening::SharedModeless)
        previewModeless(*document, screen);
    else
        previewModal(*document, screen);
}

bool savePdf(const QString& name, QWidget* screen)
{
    return report::PreviewWindow::saveAsPdf(Registry::of(*DM).open(name, screen)->QuickRep1);
}

void previewModal(const report::ReportForm& document, QWidget* parent)
{
    report::PreviewWindow window(document.QuickRep1, parent);
    // The window lives on the stack and exec blocks until the clerk closes it.
    window.exec();
}

report::PreviewWindow* previewModeless(report::ReportForm& document, QWidget* parent)
{
    report::PreviewWindow* window = modelessPreview(document);
    if (window) {
        // Made for another screen, it would open behind this one, and behind a modal
        // screen out of the clerk's reach: it moves over the screen that asks now.
        if (window->parentWidget() != parent) {
            window->hide();
            // Passing the current window flags keeps it a separate top-level window instead of
            // turning it into a child widget of the new parent.
            window->setParent(parent, window->windowFlags());
        }
        // Repaints the reused window so it shows the rows current at this call.
        window->refresh();
    } else {
        window = new report::PreviewWindow(document.QuickRep1, parent);
        // With delete-on-close off, closing only hides the window, so the view recorded by setView
        // stays valid and modelessPreview finds it again on the next call.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        document.setView(window);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

report::PreviewWindow* modelessPreview(const report::ReportForm& document)
{
    return qobject_cast<report::PreviewWindow*>(document.view());
}

} // namespace documents
