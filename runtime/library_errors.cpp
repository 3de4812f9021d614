// The C++ library's own errors (a string or vector grown past its largest
// size, a position past its end), thrown as this program's errors. The
// library's versions throw its standard exception classes, whose messages
// are strings of an older kind; with them come that whole string class and
// the random-number device it is built with, about 57 KB. Defined under
// their names, these keep the library's out of the link.
//
// All of them, as the one object of the library defines them: the first use
// of one left out would bring that object in, and with it the library's
// versions of every other one. Linked without link-time optimisation, that
// stops on their double definitions; with it, theirs silently take the
// place of ours.
//
// An error with a message ends the running step and shows in the error box
// as an Error with that message. The position error's message is a format
// for numbers it does not show, so it gets a text of its own. Those without
// a message keep their standard classes, which carry no string: running out
// of memory is still std::bad_alloc.
#include <bits/functexcept.h>

#include <exception>
#include <new>
#include <typeinfo>

#include "error.h"

namespace std {

void __throw_bad_exception() { throw bad_exception(); }
void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_logic_error(const char* what) { throw Error(what); }
void __throw_domain_error(const char* what) { throw Error(what); }
void __throw_invalid_argument(const char* what) { throw Error(what); }
void __throw_length_error(const char* what) { throw Error(what); }
void __throw_out_of_range(const char* what) { throw Error(what); }
void __throw_out_of_range_fmt(const char*, ...) {
  throw Error("A position is past the end of a text or list");
}
void __throw_runtime_error(const char* what) { throw Error(what); }
void __throw_range_error(const char* what) { throw Error(what); }
void __throw_overflow_error(const char* what) { throw Error(what); }
void __throw_underflow_error(const char* what) { throw Error(what); }

}  // namespace std
