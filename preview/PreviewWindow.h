#pragma once

#include <QPrintPreviewDialog>

class QAction;
class QPrintPreviewWidget;

namespace report {

class Report;

// The print preview of a document: opens in normal window state, zoomed to fit, with
// the pages to leaf through, printing with the printer and page range chosen in the
// print dialog, and "Salvar PDF" first on its toolbar.
class PreviewWindow : public QPrintPreviewDialog {
    Q_OBJECT

public:
    PreviewWindow(const Report& report, QWidget* parent = nullptr);

    // Asks where to save and writes the PDF there; false when given up or refused.
    bool savePdf() { return saveAsPdf(m_report); }
    static bool saveAsPdf(const Report& report);
    // Reads the document's values again and repaints its pages.
    void refresh();

    QAction* savePdfAction;
    QPrintPreviewWidget* pages() const { return m_pages; }

private:
    const Report& m_report;
    QPrintPreviewWidget* m_pages;
};

} // namespace report
