#pragma once

// The access level of the signed-in user: 0 before any attempt, and after a failed one.
// The signed-in user's row is kept in DM->CDSlogin.
extern int nivel_acesso;

// Ends the program: every window and modal loop closes, as at the closing time or on
// "Fechar". Tests see the request instead of losing their process.
void terminateApplication();
bool terminationRequested();
void resetTermination();
