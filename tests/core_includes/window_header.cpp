// Includes the window's header from outside the core folders.
#include "window/Zorvik.h"
