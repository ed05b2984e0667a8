#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// A large picture that acts on a single click, with its caption beneath.
class PictureButton : public QWidget {
    Q_OBJECT

public:
    PictureButton(const QString& objectName, const QIcon& picture, const QString& caption, int size,
                  QWidget* parent = nullptr);

    QToolButton* button() const { return m_button; }
    QLabel* caption() const { return m_caption; }

signals:
    void clicked();

private:
    QToolButton* m_button;
    QLabel* m_caption;
};
