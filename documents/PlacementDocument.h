#pragma once

#include "report/ReportLayout.h"

namespace report {
class Report;
}

// What the one-page placement documents share: the municipality's heading or the
// letterhead banner, the chair's signature block, and the page with its empty detail
// strip and page number.
namespace PlacementDocument {

report::Band municipalHeading();
report::Band letterheadHeading();
// The place and date, the signature line and the commission chair's name and term.
void addSignatureBlock(std::vector<report::Element>& title);
// A4 portrait, 10 mm margins: heading, the title band holding the document, an empty
// framed strip and the page number.
void layOut(report::Report& report, report::Band heading, std::vector<report::Element> title);

} // namespace PlacementDocument
