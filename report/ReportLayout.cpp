/*
 * Builds report elements and fonts by value. Each builder fills a fresh Element's kind, position
 * and content, and leaves every other field at its default. Because they take and return values,
 * the builders nest, as in framed(following(field(...))).
 */
#include "report/ReportLayout.h"

namespace report {

Element label(double left, double top, const QString& text, Font font)
{
    Element element;
    element.kind = Element::Kind::Label;
    element.left = left;
    element.top = top;
    element.text = text;
    element.font = std::move(font);
    return element;
}

Element field(db::ClientDataSet* dataSet, const QString& column, double left, double top, double width, Font font)
{
    Element element;
    element.kind = Element::Kind::Field;
    element.left = left;
    element.top = top;
    element.width = width;
    // A field keeps only its column name in text; its value is read from dataSet, so the element
    // holds no value of its own.
    element.text = column;
    element.dataSet = dataSet;
    element.font = std::move(font);
    return element;
}

Element box(double left, double top, double width, double height, const QString& text, Font font)
{
    // A box is a label with a size; a non-zero width and height make the text wrap and be cut
    // inside it.
    Element element = label(left, top, text, std::move(font));
    element.width = width;
    element.height = height;
    return element;
}

Element picture(const QImage& image, double left, double top, double width, double height, bool stretch)
{
    Element element;
    element.kind = Element::Kind::Picture;
    element.left = left;
    element.top = top;
    element.width = width;
    element.height = height;
    element.picture = image;
    element.stretch = stretch;
    return element;
}

Element date(double left, double top, Font font)
{
    // Reuses label for position and font, then changes only the kind; text stays empty.
    Element element = label(left, top, {}, std::move(font));
    element.kind = Element::Kind::Date;
    return element;
}

Element pageNumber(double left, double top, Font font)
{
    Element element = label(left, top, {}, std::move(font));
    element.kind = Element::Kind::PageNumber;
    return element;
}

Element line(double left, double top, double width)
{
    Element element;
    element.kind = Element::Kind::Line;
    element.left = left;
    element.top = top;
    element.width = width;
    return element;
}

Element following(Element element)
{
    // The element is taken by value, so the caller's argument is left as it was and the changed
    // copy is returned.
    element.followsPrevious = true;
    return element;
}

Element framed(Element element)
{
    element.framed = true;
    return element;
}

Font bold(double points)
{
    Font font;
    font.points = points;
    font.bold = true;
    return font;
}

Font plain(double points)
{
    // Only the size differs from a default Font: not bold, black, Arial.
    Font font;
    font.points = points;
    return font;
}

} // namespace report
