/*
 * Builds a row of four tool buttons that call first, prior, next or last on the bound source's
 * dataset, once the optional move guard agrees. bind listens for the source's current-row and
 * layout changes and enables each button from the current record number and the record count.
 */
#include "widgets/DBNavigator.h"

#include "data/dataset/DataSource.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace ui {

DBNavigator::DBNavigator(const QString& objectName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // Each button gets a standard style icon and a Portuguese tool tip, added left to right in the
    // order made.
    auto make = [&](const char* name, QStyle::StandardPixmap picture, const QString& tip) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(style()->standardIcon(picture));
        button->setToolTip(tip);
        layout->addWidget(button);
        return button;
    };
    nbFirst = make("nbFirst", QStyle::SP_MediaSkipBackward, QStringLiteral("Primeiro"));
    nbPrior = make("nbPrior", QStyle::SP_MediaSeekBackward, QStringLiteral("Anterior"));
    nbNext = make("nbNext", QStyle::SP_MediaSeekForward, QStringLiteral("Próximo"));
    nbLast = make("nbLast", QStyle::SP_MediaSkipForward, QStringLiteral("Último"));
    // act turns a dataset member function into a click handler; the guard is asked first, and
    // nothing happens when no active dataset is bound.
    auto act = [this](void (db::ClientDataSet::*step)()) {
        return [this, step] {
            if (m_moveGuard && !m_moveGuard())
                return;
            if (m_source && m_source->dataSet() && m_source->dataSet()->isActive())
                (m_source->dataSet()->*step)();
        };
    };
    connect(nbFirst, &QToolButton::clicked, this, act(&db::ClientDataSet::first));
    connect(nbPrior, &QToolButton::clicked, this, act(&db::ClientDataSet::prior));
    connect(nbNext, &QToolButton::clicked, this, act(&db::ClientDataSet::next));
    connect(nbLast, &QToolButton::clicked, this, act(&db::ClientDataSet::last));
}

void DBNavigator::bind(db::DataSource* source)
{
    // The old source's connections are removed so a rebound navigator is not updated by both
    // sources.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    connect(source, &db::DataSource::currentChanged, this, &DBNavigator::updateButtons);
    connect(source, &db::DataSource::layoutChanged, this, &DBNavigator::updateButtons);
    updateButtons();
}

db::ClientDataSet* DBNavigator::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

void DBNavigator::updateButtons()
{
    db::ClientDataSet* dataSet = m_source ? m_source->dataSet() : nullptr;
    // An empty, closed or missing dataset disables all four buttons; active is tested first, so a
    // null dataSet is never dereferenced below.
    const bool active = dataSet && dataSet->isActive() && dataSet->recordCount() > 0;
    const int row = active ? dataSet->recNo() : -1;
    // Example: with 5 records at recNo 0, first and prior are off and next and last on; at recNo 4
    // it is the reverse.
    nbFirst->setEnabled(active && row > 0);
    nbPrior->setEnabled(active && row > 0);
    nbNext->setEnabled(active && row < dataSet->recordCount() - 1);
    nbLast->setEnabled(active && row < dataSet->recordCount() - 1);
}

} // namespace ui
