#pragma once

namespace ui {

class DBEdit;

// Tests the CPF in a box each time the clerk leaves it for another control of the
// window: a complete number with wrong check digits gives "CPF INVÁLIDO" and the focus
// back. An empty box is not tested; a half-typed one is refused by the box itself.
// Leaving it for a button is not tested there: "Salvar" tests it itself, once, before
// anything is written, and "Cancela" throws it away.
void checkCpfOnExit(DBEdit* box);
// For a box watched by checkCpfOnExit: false, after "CPF INVÁLIDO", when it holds a
// complete number with wrong check digits; true for any other box.
bool cpfAccepted(DBEdit* box);

} // namespace ui
