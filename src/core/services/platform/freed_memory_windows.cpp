#include "core/services/platform/freed_memory.h"

// The Windows heap gives whole freed regions back by itself.
void returnFreedMemoryToTheSystem() {}
