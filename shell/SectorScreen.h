#pragma once

#include <QDialog>

class PictureButton;
class QHBoxLayout;
class QMenu;
class QMenuBar;

namespace ui {
class CloseLock;
}

// What the sector screens share: a menu bar, a white panel of picture buttons that
// repeat menu entries, a background, and, for some, a close box that does nothing so
// the screen closes only through "Sair".
class SectorScreen : public QDialog {
    Q_OBJECT

public:
    QMenuBar* menu() const { return m_menuBar; }
    // Leaves the screen, as its "Sair" entry does.
    void closeThroughSair();

protected:
    SectorScreen(QWidget* parent, const QString& objectName, const QString& caption, bool lockedCloseBox);

    // A picture button doing exactly what `entry` does; `picture` names one of our pictures.
    PictureButton* picture(const char* objectName, const char* picture, const QString& caption, QAction* entry);
    // A picture across the top, over the picture buttons.
    void addPicturePanel(const char* picture, const QSize& size);
    QAction* sairEntry(QMenu* menu, const QKeySequence& shortcut = {});
    void setBackground(const QString& styleSheet);

    void showEvent(QShowEvent* event) override;

private:
    QMenuBar* m_menuBar;
    QWidget* m_pictures;
    QHBoxLayout* m_pictureRow;
    QWidget* m_background;
    ui::CloseLock* m_closeLock;
};
