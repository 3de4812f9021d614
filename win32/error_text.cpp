#include "error_text.h"

#include <exception>
#include <new>

std::string error_box_text(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

// The error being handled is thrown again, to be told apart by its type.
const char* current_error_message() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "Not enough memory";
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "An unexpected error occurred";
  }
}
