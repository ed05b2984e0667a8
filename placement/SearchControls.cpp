/*
 * Helpers for the search dialogs: combo boxes and buttons built with an object name, setting or
 * dropping a dataset's filter with database errors shown in a dialog, and choosing the sort column
 * from a set of radio buttons.
 */
#include "SearchControls.h"

#include "ClientDataSet.h"
#include "DatabaseError.h"
#include "Dialogs.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace SearchControls {

QComboBox* listBox(QWidget* parent, const QString& objectName, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->addItems(items);
    // Index -1 leaves the box showing no choice.
    box->setCurrentIndex(-1);
    return box;
}

QPushButton* plainButton(QWidget* parent, const QString& objectName, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // A button that is not auto-default is not pressed by Enter in another field of the dialog.
    button->setAutoDefault(false);
    return button;
}

bool setFilter(db::ClientDataSet* dataSet, const QString& text)
{
    try {
        // Filtering is switched off while the text changes and back on afterwards. On a database
        // error the message is shown and false is returned.
        dataSet->setFiltered(false);
        dataSet->setFilter(text);
        dataSet->setFiltered(true);
    } catch (const db::DatabaseError& error) {
        Dialogs::current().error(error.message());
        return false;
    }
    return true;
}

void reopenUnfiltered(db::ClientDataSet* dataSet)
{
    try {
        // The dataset is closed, unfiltered and reopened, so the rows are read again without any
        // filter. An error is shown in a dialog.
        dataSet->close();
        dataSet->setFiltered(false);
        dataSet->open();
    } catch (const db::DatabaseError& error) {
        Dialogs::current().error(error.message());
    }
}

void sortByFirstChecked(db::ClientDataSet* dataSet, std::initializer_list<SortChoice> choices)
{
    // Only the first checked choice in the list counts. With none checked, the sort order is left
    // as it was.
    for (const SortChoice& choice : choices) {
        if (choice.button->isChecked()) {
            dataSet->setIndexFieldNames(QString::fromLatin1(choice.field));
            return;
        }
    }
}

} // namespace SearchControls
