/*
 * Shows a child's age in a label and updates it whenever the data source reports a move, a change
 * of rows or an edited field. Each time, it checks that a row exists (an edited row, or a record
 * number within the record count). Only then is the birth date read and turned into age text
 * against the clock's day.
 */
#include "widgets/AgeLabel.h"

#include "common/Clock.h"
#include "common/UFuncoes.h"
#include "data/dataset/DataSource.h"

#include <QLabel>

namespace ui {

void followAge(QLabel* label, db::DataSource* source, const QString& birthField)
{
    const auto show = [label, source, birthField] {
        const db::ClientDataSet* rows = source->dataSet();
        const bool hasRow = rows && rows->isActive() &&
                            (rows->isEditing() || (rows->recNo() >= 0 && rows->recNo() < rows->recordCount()));
        label->setText(hasRow ? TextoIdade(rows->asDate(birthField), Clock::current().today()) : QString());
    };
    // The label is the context of each connection, so the updates stop when the label is
    // destroyed.
    QObject::connect(source, &db::DataSource::currentChanged, label, show);
    QObject::connect(source, &db::DataSource::layoutChanged, label, show);
    QObject::connect(source, &db::DataSource::fieldChanged, label, show);
    // Called once now, so the label is right before any signal fires.
    show();
}

} // namespace ui
