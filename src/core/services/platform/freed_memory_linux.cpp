#include "core/services/platform/freed_memory.h"

#include <malloc.h>

// Makes glibc release free heap pages, with no extra padding kept.
void returnFreedMemoryToTheSystem() {
  malloc_trim(0);
}
