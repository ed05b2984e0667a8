#pragma once

class QString;
class QWidget;

namespace report {
class PreviewWindow;
class ReportForm;
} // namespace report

namespace documents {

// Previews a document of the registry over a screen, the way its menus open it: made
// anew, kept by the screen and shown modally, or the run's instance shown without
// blocking the screen.
void preview(const QString& name, QWidget* screen);

// Writes a document of the registry straight to a PDF file the clerk chooses, as its
// preview's "Salvar PDF" would; false when given up or refused.
bool savePdf(const QString& name, QWidget* screen);

// Shows a document's preview and returns when it closes.
void previewModal(const report::ReportForm& document, QWidget* parent);
// Shows the preview of a document that does not block its screen; the next call shows
// the same window again, repainted with the rows current then.
report::PreviewWindow* previewModeless(report::ReportForm& document, QWidget* parent);
// That window while it is open; null otherwise.
report::PreviewWindow* modelessPreview(const report::ReportForm& document);

} // namespace documents
