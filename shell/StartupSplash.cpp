/*
 * Draws the start-up picture in code and reports progress over it. The constructor starts a clock,
 * hides a busy bar and shows the connecting message. Each call to reading replaces the message.
 * Once more than 500 ms have passed since construction, reading also shows the bar. It then
 * handles pending events so the splash repaints while the caller keeps reading.
 */
#include "shell/StartupSplash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProgressBar>

namespace {

constexpr int kShowBarAfterMs = 500;

QPixmap splashPicture()
{
    QPixmap picture(480, 220);
    picture.fill(QColor(QStringLiteral("#1b4f72")));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Liberation Sans"), 30, QFont::Bold);
    painter.setFont(title);
    painter.drawText(QRect(0, 30, 480, 60), Qt::AlignCenter, QStringLiteral("QUADRIVIO"));
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), 11));
    painter.drawText(QRect(0, 90, 480, 30), Qt::AlignCenter, QStringLiteral("Secretaria Municipal de Educação"));
    return picture;
}

} // namespace

StartupSplash::StartupSplash()
    : QSplashScreen(splashPicture())
    , m_bar(new QProgressBar(this))
    , m_clock(std::make_unique<QElapsedTimer>())
{
    setObjectName(QStringLiteral("StartupSplash"));
    m_bar->setGeometry(40, 170, 400, 18);
    // A 0-to-0 range makes the bar a moving busy indicator with no percentage.
    m_bar->setRange(0, 0);
    m_bar->setTextVisible(false);
    m_bar->hide();
    m_clock->start();
    showMessage(QStringLiteral("Conectando ao banco de dados..."), Qt::AlignBottom | Qt::AlignHCenter, Qt::white);
}

StartupSplash::~StartupSplash() = default;

void StartupSplash::reading(const QString& dataSet, int rows)
{
    // A count of 0 or less gives "Lendo X..."; 120 gives "Lendo X: 120 registros".
    const QString text = rows > 0 ? QStringLiteral("Lendo %1: %2 registros").arg(dataSet).arg(rows)
                                  : QStringLiteral("Lendo %1...").arg(dataSet);
    showMessage(text, Qt::AlignBottom | Qt::AlignHCenter, Qt::white);
    if (m_clock->elapsed() > kShowBarAfterMs)
        m_bar->show();
    // User input is left queued, so clicks and keys cannot act on windows in the middle of
    // start-up.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
