#pragma once

// Gives the memory the program has freed back to the system. The allocator keeps freed memory for
// later use; after a burst that will not come again soon, such as a closed web page, a program that
// runs for months would otherwise keep its peak for good.
void returnFreedMemoryToTheSystem();
