/*
 * Builds the filter areas of the search screens. filterColumns lays out equal columns, and
 * addFilterGroups puts a titled frame per group into its column, holding one list box per declared
 * box and a button. Each button keeps a Choice per box, and a click joins their current values
 * through everyChoice into one AND filter handed to apply.
 */
#include "widgets/FilterGroups.h"

#include "data/dataset/Filter.h"
#include "widgets/SearchControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace SearchControls {

namespace {

// What a button compares: one box's value against its column.
struct Choice {
    QString column;
    QStringList stored;
    const QComboBox* box;

    QString value() const
    {
        const int index = box->currentIndex();
        // With no current item the box's text is empty. With stored values, the entry at the
        // item's position is compared, and an index past the end of stored gives an empty text.
        return stored.isEmpty() || index < 0 ? box->currentText() : stored.value(index);
    }
};

db::Filter everyChoice(const std::vector<Choice>& choices)
{
    // Starts from the first choice, so the list must not be empty; each further choice adds an
    // AND.
    db::Filter filter = db::Filter::equals(choices.front().column, choices.front().value());
    for (auto choice = std::next(choices.begin()); choice != choices.end(); ++choice)
        filter = filter.andEquals(choice->column, choice->value());
    return filter;
}

} // namespace

std::vector<QVBoxLayout*> filterColumns(QWidget* area, int count)
{
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    std::vector<QVBoxLayout*> columns;
    for (int i = 0; i < count; ++i) {
        auto* column = new QVBoxLayout;
        column->setSpacing(4);
        // A stretch factor of 1 on each makes the columns share the width equally.
        row->addLayout(column, 1);
        columns.push_back(column);
    }
    return columns;
}

QList<QList<QComboBox*>> addFilterGroups(const std::vector<QVBoxLayout*>& columns,
                                         const std::vector<FilterGroup>& groups,
                                         const std::function<void(const db::Filter&)>& apply)
{
    QList<QList<QComboBox*>> boxesOfGroups;
    for (const FilterGroup& group : groups) {
        // at() throws std::out_of_range when inColumn names no column.
        QVBoxLayout* column = columns.at(size_t(group.inColumn));
        auto* frame = new QGroupBox(QString::fromUtf8(group.caption), column->parentWidget());
        QBoxLayout* rows = group.boxes.size() == 1 ? static_cast<QBoxLayout*>(new QHBoxLayout(frame))
                                                   : static_cast<QBoxLayout*>(new QVBoxLayout(frame));
        rows->setContentsMargins(6, 2, 6, 4);
        rows->setSpacing(4);
        QList<QComboBox*> boxes;
        std::vector<Choice> choices;
        for (const FilterBox& declared : group.boxes) {
            QComboBox* box = listBox(frame, QString::fromUtf8(declared.name), declared.items);
            box->setPlaceholderText(QString::fromUtf8(declared.placeholder));
            allowNarrow(box, 16);
            rows->addWidget(box);
            boxes << box;
            choices.push_back({QString::fromUtf8(declared.column), declared.stored, box});
        }
        QPushButton* action = plainButton(frame, QString::fromUtf8(group.button),
                                          QString::fromUtf8(group.buttonCaption));
        rows->addWidget(action);
        // The choices are copied into the lambda. The connection's context is the button, a child
        // of the same frame as the boxes, so the lambda goes away with them.
        QObject::connect(action, &QPushButton::clicked, action, [apply, choices] { apply(everyChoice(choices)); });
        column->addWidget(frame);
        boxesOfGroups << boxes;
    }
    return boxesOfGroups;
}

} // namespace SearchControls
