#include "widgets/WidgetDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

namespace {

QMessageBox::Icon iconOf(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    case Dialogs::Icon::Critical:
        return QMessageBox::Critical;
    case Dialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The window that asked: the modal screen on top, which is not always the active window
// (a borderless sign-in screen may never be activated), else the active window.
QWidget* askingWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// A message box centred over the window that asked and wide enough for its whole
// caption, however short its text: a title bar cuts a caption that does not fit.
class MessageBox : public QMessageBox {
public:
    MessageBox(Icon icon, const QString& caption, const QString& text, StandardButtons buttons)
        : QMessageBox(icon, caption, text, buttons, askingWindow())
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        makeRoomForCaption();
        QMessageBox::showEvent(event); // sizes the box to its contents
        centreOverParent();
    }

private:
    void makeRoomForCaption()
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid || m_roomMade)
            return;
        QFont titleFont = font();
        titleFont.setBold(true);
        // The title bar's icon and its buttons take about as much again as a short caption.
        constexpr int titleBarControls = 160;
        const int width = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + titleBarControls;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
        m_roomMade = true;
    }

    void centreOverParent()
    {
        const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
        if (!over || !over->isVisible())
            return;
        QRect placed(QPoint(), frameGeometry().size());
        placed.moveCenter(over->frameGeometry().center());
        if (const QScreen* display = over->screen()) {
            // Kept on the screen when the window that asked is partly off it.
            const QRect room = display->availableGeometry();
            const int right = std::max(room.left(), room.x() + room.width() - placed.width());
            const int bottom = std::max(room.top(), room.y() + room.height() - placed.height());
            placed.moveTo(std::clamp(placed.left(), room.left(), right), std::clamp(placed.top(), room.top(), bottom));
        }
        move(placed.topLeft());
    }

    bool m_roomMade = false;
};

} // namespace

void WidgetDialogs::information(const QString& text)
{
    MessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok);
    box.exec();
}

bool WidgetDialogs::question(const QString& caption, const QString& text, Icon icon, bool defaultNo)
{
    MessageBox box(iconOf(icon), caption, text, QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void WidgetDialogs::error(const QString& text, const QString& caption)
{
    MessageBox box(QMessageBox::Critical, caption.isEmpty() ? QApplication::applicationName() : caption, text,
                   QMessageBox::Ok);
    box.exec();
}

int WidgetDialogs::choose(const QString& caption, const QString& text, const QStringList& buttons, Icon icon)
{
    MessageBox box(iconOf(icon), caption, text, QMessageBox::NoButton);
    QList<QAbstractButton*> added;
    for (const QString& label : buttons)
        added << box.addButton(label, QMessageBox::AcceptRole);
    box.exec();
    return static_cast<int>(added.indexOf(box.clickedButton()));
}

QString WidgetDialogs::openPictureName(const QString& caption)
{
    // Every format this Qt can read, as one filter.
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString filter = QStringLiteral("Imagens (%1);;Todos os arquivos (*)").arg(patterns.join(u' '));
    return QFileDialog::getOpenFileName(askingWindow(), caption, {}, filter);
}

std::optional<int> WidgetDialogs::number(const QString& caption, const QString& text, int value, int minimum,
                                         int maximum)
{
    bool given = false;
    const int chosen = QInputDialog::getInt(askingWindow(), caption, text, value, minimum, maximum, 1, &given);
    return given ? std::optional<int>(chosen) : std::nullopt;
}

QString WidgetDialogs::saveFileName(const QString& caption, const QString& suggested, const QString& filter)
{
    return QFileDialog::getSaveFileName(askingWindow(), caption, suggested, filter);
}
