#include "data/dataset/ClientDataSet.h"
#include "report/Report.h"
#include "tests/fixtures/PdfText.h"
#include "tests/fixtures/ScreenFixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using namespace report;

// Every band but the page's own is 10 mm high and prints one line 2 mm into it; the rows
// start under a 20 mm page header at 30 mm and end over a 7 mm page footer at 280 mm:
// 25 bands a page.
constexpr double kMargin = 10;
constexpr double kPageHeader = 20;
constexpr double kPageFooter = 7;
constexpr double kRowsTop = kMargin + kPageHeader;
constexpr double kRowsBottom = 297 - kMargin - kPageFooter;
constexpr double kBand = 10;
constexpr double kTextTop = 2;

struct Case {
    const char* name;
    // The rows, a letter per group and how many rows it has: "A2 B1" is the rows a1, a2
    // of group A and b1 of group B.
    const char* groups;
    // The lines of each page between the page header and footer, "|" between lines;
    // "a1-24" stands for the lines a1 to a24.
    std::vector<const char*> pages;
};

// Stores the vacancy rows of every case, in order, each case under a shift of its name.
void insertRows(const TestDatabase& database, const std::vector<Case>& cases)
{
    int code = 0;
    for (const Case& c : cases)
        for (const QString& group : QString::fromLatin1(c.groups).split(u' ', Qt::SkipEmptyParts))
            for (int n = 1; n <= group.mid(1).toInt(); ++n)
                database.execute(QStringLiteral("INSERT INTO VAGAS (VAGA_CODIGO, ESCOLA, SERIE, TURNO, QTD_VAGAS, "
                                                "Q_MAT_1) VALUES (%1, '%2', '%3%4', '%5', 1, 1)")
                                     .arg(++code)
                                     .arg(group.left(1), group.left(1).toLower())
                                     .arg(n)
                                     .arg(QString::fromLatin1(c.name)));
}

QString expanded(const char* page)
{
    static const QRegularExpression range(QStringLiteral("^([a-z])(\\d+)-(\\d+)$"));
    QStringList lines;
    for (const QString& line : QString::fromLatin1(page).split(QStringLiteral(" | "))) {
        const QRegularExpressionMatch m = range.match(line);
        if (!m.hasMatch()) {
            lines << line;
            continue;
        }
        for (int n = m.captured(2).toInt(); n <= m.captured(3).toInt(); ++n)
            lines << m.captured(1) + QString::number(n);
    }
    return lines.join(QStringLiteral(" | "));
}

// The lines printed between the page header and footer of a page, "|" between them;
// each must stand where the band before it ends.
QString linesOf(const PdfText& pdf, int page)
{
    std::map<long, QStringList> lines; // by their top, in tenths of a millimetre
    for (const PdfText::Word& word : pdf.words())
        if (word.page == page && word.top > kRowsTop && word.top < kRowsBottom)
            lines[std::lround(word.top * 10)] << word.text;
    QStringList printed;
    for (const auto& [top, words] : lines) {
        const double expected = kRowsTop + kBand * static_cast<double>(printed.size()) + kTextTop;
        EXPECT_NEAR(top / 10.0, expected, 0.5) << "page " << page << ": " << qPrintable(words.join(u' '));
        printed << words.join(u' ');
    }
    return printed.join(QStringLiteral(" | "));
}

class GroupBandsTest : public ScreenFixture {};

TEST_F(GroupBandsTest, GroupHeadersAndFootersFrameEachGroupOnEveryPageAndTheSummaryEndsTheReport)
{
    const std::vector<Case> cases{
        {"THREE", "A2 B1 C3", {"H A | a1-2 | F A | H B | b1 | F B | H C | c1-3 | F C | S"}},
        {"NONE", "", {"S"}},
        // A group that goes on over a page break has its header again on the next page.
        {"LONG", "A30", {"H A | a1-24", "H A | a25-30 | F A | S"}},
        {"SECOND", "A2 B40", {"H A | a1-2 | F A | H B | b1-20", "H B | b21-40 | F B | S"}},
        // The header of B fits at the foot of page 1 but its first row does not.
        {"KEPT", "A22 B1", {"H A | a1-22 | F A", "H B | b1 | F B | S"}},
        {"FOOTER", "A24", {"H A | a1-24", "H A | F A | S"}},
        {"FULL", "A23", {"H A | a1-23 | F A", "S"}},
    };
    insertRows(database, cases);
    dm->cdsvagas->open();
    dm->cdsvagas->setIndexFieldNames(QStringLiteral("VAGA_CODIGO"));
    dm->cdsvagas->setFiltered(true);

    Report report;
    report.dataSet = dm->cdsvagas;
    report.groupField = QStringLiteral("ESCOLA");
    auto band = [](BandKind kind, std::vector<Element> elements) { return Band{kind, kBand, NoFrame, elements}; };
    report.bands = {
        Band{BandKind::PageHeader, kPageHeader, NoFrame, {label(0, 5, QStringLiteral("CABECALHO"))}},
        band(BandKind::GroupHeader, {label(0, kTextTop, QStringLiteral("H")),
                                     field(dm->cdsvagas, QStringLiteral("ESCOLA"), 20, kTextTop, 30)}),
        band(BandKind::Detail, {field(dm->cdsvagas, QStringLiteral("SERIE"), 40, kTextTop, 30)}),
        band(BandKind::GroupFooter, {label(0, kTextTop, QStringLiteral("F")),
                                     field(dm->cdsvagas, QStringLiteral("ESCOLA"), 20, kTextTop, 30)}),
        band(BandKind::Summary, {label(0, kTextTop, QStringLiteral("S"))}),
        Band{BandKind::PageFooter, kPageFooter, NoFrame, {pageNumber(100, 1)}},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dm->cdsvagas->setFilter(QStringLiteral("TURNO = '%1'").arg(QString::fromLatin1(c.name)));
        const QString path = folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        ASSERT_TRUE(report.writePdf(path));
        const PdfText pdf(path);
        ASSERT_EQ(pdf.pages(), static_cast<int>(c.pages.size()));
        for (int page = 1; page <= pdf.pages(); ++page) {
            EXPECT_EQ(linesOf(pdf, page).toStdString(), expanded(c.pages[static_cast<size_t>(page - 1)]).toStdString())
                << "page " << page;
            EXPECT_EQ(pdf.count(QStringLiteral("CABECALHO"), page), 1) << "page " << page;
            EXPECT_TRUE(pdf.find(QString::number(page), page)) << "page footer of page " << page;
        }
    }
}

} // namespace
