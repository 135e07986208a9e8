// The state lives in inline variables in the headers; this file gives the
// library a translation unit.
#include "state/globals.h"
