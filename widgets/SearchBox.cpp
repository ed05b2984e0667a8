#include "widgets/SearchBox.h"

#include "widgets/UpperCaseInput.h"

#include <QEvent>
#include <QLineEdit>

#include <memory>

namespace ui {

namespace {

constexpr char kSearchBox[] = "searchBox";

// Notes the box's text as each keystroke or paste reaches it: the text in force, even
// when the program has emptied the box quietly since the last search.
class TextBeforeTyping : public QObject {
public:
    explicit TextBeforeTyping(QLineEdit* box)
        : QObject(box)
        , m_box(box)
    {
        box->installEventFilter(this);
    }

    QString text;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_box && (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod ||
                                 event->type() == QEvent::ContextMenu))
            text = m_box->text();
        return false;
    }

private:
    QLineEdit* m_box;
};

} // namespace

void searchBox(QLineEdit* box, std::function<bool(const QString&)> search)
{
    box->setProperty(kSearchBox, true);
    auto* before = new TextBeforeTyping(box);
    keepUpperCase(box, [box, before, search = std::move(search)](const QString& text) {
        if (search(text)) {
            before->text = text;
            return;
        }
        const QSignalBlocker quiet(box);
        box->setText(before->text);
    });
}

bool isSearchBox(const QLineEdit* box)
{
    return box->property(kSearchBox).toBool();
}

} // namespace ui
