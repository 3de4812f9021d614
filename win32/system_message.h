// The system's own text for an error code, for the messages that report what
// the system refused. Only Windows has such codes.
#pragma once

#include <string>

// The text in the system's code page, without its line end; empty where the
// system has none for the code.
std::string system_message(unsigned long code);
