#pragma once

namespace ui {

class DBEdit;

// Tests the CPF in a box each time the clerk leaves it for another control of the
// window: a complete number with wrong check digits gives "CPF INVÁLIDO" and the focus
// back. An empty box is not tested; a half-typed one is refused by the box itself.
// Where the CPF stops a save, leaving the box for a button is not tested there:
// "Salvar" tests it itself, once, before anything is written (cpfAccepted), and
// "Cancela" throws it away. Where it only warns, the save goes ahead.
enum class CpfOnSave { Refuses, Warns };
void checkCpfOnExit(DBEdit* box, CpfOnSave onSave = CpfOnSave::Refuses);
// For a box watched by checkCpfOnExit whose CPF stops a save: false, after "CPF
// INVÁLIDO", when it holds a complete number with wrong check digits; true otherwise.
bool cpfAccepted(DBEdit* box);

} // namespace ui
