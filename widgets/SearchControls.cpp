/*
 * Builds the widgets the search screens share and turns their state into dataset settings. The
 * factories set each widget's object name from the caller. dateRange and sortByFirstChecked read
 * the pickers and radio buttons into a filter or a sort order.
 */
#include "widgets/SearchControls.h"

#include "common/ShortDate.h"
#include "data/dataset/ClientDataSet.h"
#include "data/dataset/Filter.h"
#include "widgets/DataActions.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace SearchControls {

QComboBox* listBox(QWidget* parent, const QString& objectName, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->addItems(items);
    // Index -1 shows no item, so nothing counts as chosen until the user picks.
    box->setCurrentIndex(-1);
    return box;
}

void allowNarrow(QComboBox* box, int characters)
{
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(characters);
    QAbstractItemView* list = box->view();
    // The open list is widened to its widest item plus the scroll bar and both frame edges.
    list->setMinimumWidth(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() +
                          2 * list->frameWidth());
}

QPushButton* plainButton(QWidget* parent, const QString& objectName, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // Off, so the button does not become the default when focused, and Enter in a dialog does not
    // press it.
    button->setAutoDefault(false);
    return button;
}

QWidget* totalPanel(QWidget* parent, QLabel*& count, const QString& countName, const QString& initial)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("pnlTotal"));
    // The id selector keeps the purple to the panel itself; the QLabel rule turns both labels
    // white.
    panel->setStyleSheet(QStringLiteral("#pnlTotal { background: purple; } QLabel { color: white; }"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 2, 8, 2);
    column->setSpacing(0);
    column->addWidget(new QLabel(QStringLiteral("Total Geral "), panel));
    // Set through the reference so the caller can update the total later.
    count = new QLabel(initial, panel);
    count->setObjectName(countName);
    count->setStyleSheet(QStringLiteral("font: bold 14pt;"));
    column->addWidget(count);
    return panel;
}

void emptyOtherBoxes(std::initializer_list<QLineEdit*> boxes, const QLineEdit* kept)
{
    for (QLineEdit* other : boxes) {
        if (other == kept)
            continue;
        // Blocking signals stops the clear from emitting textChanged, so the emptied box runs no
        // search.
        const QSignalBlocker quiet(other);
        other->clear();
    }
}

QDateEdit* datePicker(QWidget* parent, const QString& objectName, const QDate& date)
{
    auto* picker = new QDateEdit(date, parent);
    picker->setObjectName(objectName);
    picker->setDisplayFormat(shortDateFormat());
    picker->setCalendarPopup(true);
    return picker;
}

db::Filter dateRange(const QString& column, const QDateEdit* from, const QDateEdit* to)
{
    return db::Filter::between(column, from->date(), to->date());
}

void sortByFirstChecked(db::ClientDataSet* dataSet, std::initializer_list<SortChoice> choices)
{
    for (const SortChoice& choice : choices) {
        if (choice.button->isChecked()) {
            dataSet->setIndexFieldNames(QString::fromLatin1(choice.field));
            return;
        }
    }
}

} // namespace SearchControls
