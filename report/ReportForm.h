#pragma once

#include "report/Report.h"

#include <QObject>
#include <QPointer>

namespace report {

// A printed document of the program: its report `QuickRep1`, laid out once when the
// document is created; every value is read from its datasets when the pages are
// painted, so a preview shows the rows current at that moment.
class ReportForm : public QObject {
    Q_OBJECT

public:
    Report QuickRep1;

    bool writePdf(const QString& path, QString* error = nullptr) const { return QuickRep1.writePdf(path, error); }

    // The window that shows this document without blocking its screen, if one is open.
    // It paints from this document's layout, so it goes when the document goes.
    QObject* view() const { return m_view; }
    void setView(QObject* view) { m_view = view; }
    ~ReportForm() override;

protected:
    ReportForm(QObject* parent, const QString& objectName, const QString& caption);

private:
    QPointer<QObject> m_view;
};

} // namespace report
