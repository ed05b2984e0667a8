#pragma once

#include "report/ReportLayout.h"

class QPagedPaintDevice;

namespace report {

// A banded document: page set-up, bands and, for a list, the dataset whose rows the
// detail band prints (the rows that pass its filter, in its sort order). Without a
// dataset every band prints once. One layout paints the preview, a printer and PDF.
//
// The rows fall into groups of neighbours that print the same `groupField`; without a
// group field all the rows are one group. The group header prints before a group's
// first row, on the same page, and shows that row's values; a group that goes on past a
// page break has its header again at the top of the next page, under the column titles
// when they print there. The group footer prints after the group's last row and shows
// its values. The summary prints once, after the
// last group footer, with the last row's values.
class Report {
public:
    PageSetup page;
    std::vector<Band> bands;
    db::ClientDataSet* dataSet = nullptr;
    QString groupField;
    QString title; // the PDF's title and the preview's caption

    // Paints the pages on a device whose origin is the paper's corner (a PDF writer, or
    // a printer set to the document's page layout without margins); returns how many.
    int render(QPagedPaintDevice& device) const;
    // Writes the document as a PDF file; false, with the reason, when it cannot.
    bool writePdf(const QString& path, QString* error = nullptr) const;
    QPageLayout pageLayout() const;
};

} // namespace report
