#pragma once

namespace ui {

class DBEdit;

// Tests the CPF in a box each time the clerk leaves it for another control of the
// window: a complete number with wrong check digits gives "CPF INVÁLIDO" and the focus
// back. An empty box is not tested; a half-typed one is refused by the box itself.
void checkCpfOnExit(DBEdit* box);

} // namespace ui
