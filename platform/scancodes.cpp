#include "platform/scancodes.h"
