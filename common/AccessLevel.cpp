/*
 * Defines the global access level, which starts at 0 until a sign-in sets it.
 */
#include "common/AccessLevel.h"

int nivel_acesso = 0;
