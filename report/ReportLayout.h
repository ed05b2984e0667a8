#pragma once

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <vector>

namespace db {
class ClientDataSet;
}

namespace report {

// A document's font: family, size in points, style and colours. An invalid background
// leaves the paper showing.
struct Font {
    double points = 10;
    bool bold = false;
    bool underline = false;
    QColor colour = Qt::black;
    QColor background;
    QString family = QStringLiteral("Arial");
};

// One thing printed in a band, placed by its left and top edge in millimetres from the
// band's top-left corner.
struct Element {
    enum class Kind {
        Label,      // a fixed text
        Field,      // a dataset column, as the dataset displays it
        Date,       // today's date
        PageNumber, // the page's number
        Picture,    // an image, stretched to its box or at its own size
        Line,       // a horizontal line across its width
    };

    Kind kind = Kind::Label;
    double left = 0;
    double top = 0;
    // 0: the text's own width (labels and auto-sized values), one line that ends at the
    // band's right edge at the latest, or the picture's own width.
    double width = 0;
    // 0: one line of the font. Text wraps at blanks inside the box and what does not fit
    // its height is cut, as is a word wider than the box.
    double height = 0;
    QString text; // the label's text, or the field's column name
    db::ClientDataSet* dataSet = nullptr;
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QImage picture;
    bool stretch = true;
    bool framed = false; // a thin frame around the box
    // Starts at least a blank after the end of the text printed just before it in the
    // band when that text shares its line, so that a label longer than its room does not
    // run into its value; a box that has to move keeps its right edge.
    bool followsPrevious = false;
};

// Where a band prints: the page header and footer on each page; the title bands and
// the column headings at the start; the detail band once per row, each group of rows
// between its group header and group footer; the summary once after the last row.
enum class BandKind { PageHeader, Title, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

// Sides of a band's frame.
enum Frame { NoFrame = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

// A band holds its texts: what would print past its right or bottom edge is cut.
struct Band {
    BandKind kind = BandKind::Detail;
    double height = 0; // millimetres
    int frame = NoFrame;
    std::vector<Element> elements;
};

// The paper and the rules for the page bands. The page header prints on every page but
// the first unless `firstPageHeader`; the page footer on every page but the last unless
// `lastPageFooter`. Column headers print on the first page only unless
// `columnHeadersOnEveryPage`.
struct PageSetup {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginLeft = 10;
    double marginTop = 10;
    double marginRight = 10;
    double marginBottom = 10;
    bool firstPageHeader = true;
    bool lastPageFooter = true;
    bool columnHeadersOnEveryPage = false;
};

// Builders that keep the document layouts short.
Element label(double left, double top, const QString& text, Font font = {});
Element field(db::ClientDataSet* dataSet, const QString& column, double left, double top, double width, Font font = {});
// A fixed text in a box of its own size, where it wraps and is cut.
Element box(double left, double top, double width, double height, const QString& text, Font font = {});
Element picture(const QImage& image, double left, double top, double width, double height, bool stretch = true);
Element date(double left, double top, Font font = {}); // today's date, dd/mm/yyyy
Element pageNumber(double left, double top, Font font = {});
Element line(double left, double top, double width);
// The element, starting no closer than a blank to the text before it.
Element following(Element element);
// The element with a thin frame around its box.
Element framed(Element element);
Font bold(double points);
Font plain(double points);

} // namespace report
