// Running out of memory at a chosen moment: the test program's allocations
// go through an operator new of its own, which fails once when asked to.
#pragma once

#include <functional>

// The next allocation on this thread, and that one only, throws
// std::bad_alloc as an exhausted heap does.
void fail_next_allocation();

// The same for the allocation that comes after `skipped` others on this
// thread.
void fail_allocation_after(unsigned skipped);

// Takes back a failure asked for that has not come; whether there was one.
bool call_off_failing_allocation();

// How many allocations `act` makes on this thread.
unsigned allocations_during(const std::function<void()>& act);
