// The program's terminate handler, in place of the C++ library's default one.
// That one prints the type of the exception that ended the program to the
// standard error, which a windowed program does not have, and brings the name
// demangler and printf with it, about 75 KB. Defined under its name, it keeps
// the library's own out of the link; the program ends through std::abort, as
// it did after that message.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
