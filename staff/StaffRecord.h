#pragma once

#include "registers/RegisterForm.h"

class QPushButton;
class QWidget;

namespace db {
class DataSource;
}

namespace ui {
class DBImage;
}

// What the staff register and the staff search share: the staff record's boxes in their
// typing order, the list of names and the photo beside the boxes.
namespace staff {

// The register's declaration; the search screen takes it and leaves out what changes rows.
RegisterForm::Definition recordScreen();

// The photo stored in the record, shown whole in its box.
ui::DBImage* makePhoto(db::DataSource* source, QWidget* parent);

// The title's picture button that previews the contact cards of the current staff
// record over the screen.
QPushButton* makeCardsButton(QWidget* screen);

} // namespace staff
