// The text the error box shows for an error's message.
#include "error_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "error.h"

namespace {

TEST(ErrorText, FullStopOnlyAfterACharacterThatSortsAfterIt) {
  // The full stop is 0x2E. A dash (0x2D) and a comma (0x2C) sort before it and get none, while the
  // digit 7 (0x37) does. The byte 0xE9 sorts after it only as an unsigned value; as a signed char
  // it would be -23. Empty text has no last character to compare.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
      {"Unable to write to C:\\Jeux\\Kavul.ini", "Unable to write to C:\\Jeux\\Kavul.ini."},
      {"Already said.", "Already said."},
      {"Ends in a dash -", "Ends in a dash -"},
      {"Ends in a comma,", "Ends in a comma,"},
      {"Ends in a digit 7", "Ends in a digit 7."},
      {"Caf\xE9", "Caf\xE9."},
  };
  for (const auto& [message, shown] : cases) {
    EXPECT_EQ(error_box_text(message), shown) << message;
  }
}

// Whatever was thrown, the handler has a message for it.
TEST(ErrorText, MessageOfWhateverWasThrown) {
  // Both allocation errors give a fixed message instead of their what(). The int and the string
  // literal are no std::exception, so they have no text to offer.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] { throw Error("Unable to write to C:\\Kavul.ini"); }, "Unable to write to C:\\Kavul.ini"},
      {[] { throw std::out_of_range("an index"); }, "an index"},
      {[] { throw std::bad_alloc(); }, "Not enough memory"},
      {[] { throw std::bad_array_new_length(); }, "Not enough memory"},
      {[] { throw 42; }, "An unexpected error occurred"},
      {[] { throw "a text, not an exception"; }, "An unexpected error occurred"},
  };
  for (const auto& [raise, message] : cases) {
    try {
      raise();
      // Reached only when raise returns normally.
      ADD_FAILURE() << "nothing thrown for " << message;
    } catch (...) {
      // The call takes no argument, so it has to run inside the handler, while the exception is
      // still current.
      EXPECT_EQ(current_error_message(), message);
    }
  }
}

}  // namespace
