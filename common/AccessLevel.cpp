#include "AccessLevel.h"

int nivel_acesso = 0;
