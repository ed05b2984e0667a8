#pragma once

#include <QStringList>

#include <initializer_list>

class QComboBox;
class QDate;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace db {
class ClientDataSet;
class Filter;
} // namespace db

// What the search screens and the registers with search boxes share: unbound fixed-list
// boxes, plain buttons, filters set on a shared dataset, and the sort-by choice.
namespace SearchControls {

// A fixed list of texts, starting with no selection.
QComboBox* listBox(QWidget* parent, const QString& objectName, const QStringList& items);
// Lets a list box be narrower than its longest text, down to `characters` characters;
// its open list still shows every text whole.
void allowNarrow(QComboBox* box, int characters);
QPushButton* plainButton(QWidget* parent, const QString& objectName, const QString& caption);
// Empties, without a search of their own, the boxes other than `kept`: a screen's search
// boxes replace each other's search. Null empties them all.
void emptyOtherBoxes(std::initializer_list<QLineEdit*> boxes, const QLineEdit* kept);
// The purple "Total Geral " box; `count` receives its number label.
QWidget* totalPanel(QWidget* parent, QLabel*& count, const QString& countName, const QString& initial);

// A date box with its calendar, showing dd/mm/yyyy.
QDateEdit* datePicker(QWidget* parent, const QString& objectName, const QDate& date);
// The filter of the rows whose date column lies between the two boxes' dates, both
// ends included.
db::Filter dateRange(const QString& column, const QDateEdit* from, const QDateEdit* to);

struct SortChoice {
    QRadioButton* button;
    const char* field;
};
// Sorts by the field of the first checked button, in the order given; none checked,
// nothing changes.
void sortByFirstChecked(db::ClientDataSet* dataSet, std::initializer_list<SortChoice> choices);

} // namespace SearchControls
