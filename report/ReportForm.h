#pragma once

#include "Report.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace report {

class PreviewWindow;

// A printed document of the program: its report `QuickRep1`, laid out once when the
// document is created; every value is read from its datasets when the pages are
// painted, so a preview shows the rows current at that moment.
class ReportForm : public QObject {
    Q_OBJECT

public:
    Report QuickRep1;

    // Shows the preview over `parent`: a modal preview returns when it closes; a modeless
    // one stays open and is reused, repainted with the current rows, on the next call.
    void preview(QWidget* parent, bool modal);
    PreviewWindow* previewWindow() const;
    bool writePdf(const QString& path, QString* error = nullptr) const { return QuickRep1.writePdf(path, error); }
    ~ReportForm() override;

protected:
    ReportForm(QObject* parent, const QString& objectName, const QString& caption);

    // Makes this document the program's shared instance of its kind until it goes.
    template <typename Document>
    void registerAs(Document*& instance)
    {
        instance = static_cast<Document*>(this);
        m_release = [this, &instance] {
            if (instance == this)
                instance = nullptr;
        };
    }

private:
    QPointer<PreviewWindow> m_preview;
    std::function<void()> m_release;
};

} // namespace report
