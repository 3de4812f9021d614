// Running out of memory at a chosen moment: the test program's allocations
// go through an operator new of its own, which fails once when asked to.
#pragma once

// The next allocation on this thread, and that one only, throws
// std::bad_alloc as an exhausted heap does.
void fail_next_allocation();
