/*
 * Builds the frame that every sector screen shares. A margin-free vertical layout holds the menu
 * bar, a white row of picture buttons, and a background that takes all the remaining height.
 * Subclasses fill the menu bar, add buttons through picture, each wired to trigger a menu action,
 * and may put a picture panel on top. The "Sair" entry closes through the CloseLock, whose locked
 * state is set here from the constructor's flag.
 */
#include "shell/SectorScreen.h"

#include "widgets/CloseLock.h"

#include "widgets/PictureButton.h"
#include "widgets/Pictures.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

SectorScreen::SectorScreen(QWidget* parent, const QString& objectName, const QString& caption, bool lockedCloseBox)
    : QDialog(parent)
    , m_menuBar(new QMenuBar(this))
    , m_pictures(new QWidget(this))
    , m_pictureRow(new QHBoxLayout(m_pictures))
    , m_background(new QWidget(this))
    , m_closeLock(new ui::CloseLock(this))
{
    setObjectName(objectName);
    m_closeLock->setLocked(lockedCloseBox);
    setWindowTitle(caption);
    // The style sheet selects by this object name, so the white background applies to the panel
    // itself and not to the buttons inside it.
    m_pictures->setObjectName(QStringLiteral("pnlBotoes"));
    m_pictures->setAutoFillBackground(true);
    m_pictures->setStyleSheet(QStringLiteral("#pnlBotoes { background: white; }"));
    m_pictureRow->setAlignment(Qt::AlignLeft);
    // The gradient passed below selects #imgFundo, so it reaches only this widget and not its
    // children.
    m_background->setObjectName(QStringLiteral("imgFundo"));
    setBackground(QStringLiteral("#imgFundo { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #fdfefe, stop:1 #d6eaf8); }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A layout's menu bar sits above every item and is not one of them, so index 0 in
    // addPicturePanel still falls below it.
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_pictures);
    // Stretch factor 1 gives the background all the height the menu bar and the button row leave.
    layout->addWidget(m_background, 1);
}

void SectorScreen::setBackground(const QString& styleSheet)
{
    m_background->setStyleSheet(styleSheet);
}

PictureButton* SectorScreen::picture(const char* objectName, const char* picture, const QString& caption,
                                     QAction* entry)
{
    auto* button = new PictureButton(QString::fromLatin1(objectName), ui::picture(QString::fromLatin1(picture)),
                                     caption, 100, m_pictures);
    m_pictureRow->addWidget(button);
    if (entry) {
        connect(button, &PictureButton::clicked, entry, &QAction::trigger);
        // The button copies the entry's enabled state once, at creation. Nothing here makes it
        // follow later changes to the action.
        button->setEnabled(entry->isEnabled());
    }
    return button;
}

void SectorScreen::addPicturePanel(const char* picture, const QSize& size)
{
    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("pnlImagem"));
    // Scaled contents with a fixed height keep the panel at the requested height while its width
    // follows the layout.
    panel->setPixmap(ui::picture(QString::fromLatin1(picture)).pixmap(size));
    panel->setScaledContents(true);
    panel->setFixedHeight(size.height());
    // Index 0 puts the panel above the picture buttons.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, panel);
}

QAction* SectorScreen::sairEntry(QMenu* menu, const QKeySequence& shortcut)
{
    QAction* sair = menu->addAction(QStringLiteral("Sair"));
    sair->setShortcut(shortcut);
    connect(sair, &QAction::triggered, this, &SectorScreen::closeThroughSair);
    return sair;
}

void SectorScreen::closeThroughSair()
{
    // Goes through the lock, so "Sair" closes the screen even where the close box is locked.
    m_closeLock->closeWindow();
}

void SectorScreen::showEvent(QShowEvent* event)
{
    // A maximised screen covers the desktop even where no window manager maximises it.
    if ((windowState() & Qt::WindowMaximized) && screen())
        setGeometry(screen()->availableGeometry());
    QDialog::showEvent(event);
}
