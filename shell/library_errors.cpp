// The C++ library's own errors (a string or vector grown past its largest
// size, an index out of range), thrown as this program's errors. The
// library's versions throw its standard exception classes, whose messages
// are strings of an older kind; with them come that whole string class and
// the random-number device it is built with, about 45 KB. Defined under
// their names, these keep the library's out of the link. The error still
// ends the running step and shows in the error box; running out of memory
// is still std::bad_alloc.
#include <new>

#include "error.h"

namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_logic_error(const char* what) { throw Error(what); }
void __throw_length_error(const char* what) { throw Error(what); }
void __throw_invalid_argument(const char* what) { throw Error(what); }
void __throw_out_of_range(const char* what) { throw Error(what); }
void __throw_out_of_range_fmt(const char* what, ...) { throw Error(what); }

}  // namespace std
