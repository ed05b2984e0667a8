#pragma once

// The access level of the signed-in user: 0 before any attempt, and after a failed one.
// The signed-in user's row is kept in DM->CDSlogin.
extern int nivel_acesso;
