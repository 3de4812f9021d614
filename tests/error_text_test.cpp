// The text the error box shows for an error's message.
#include "error_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorText, FullStopOnlyAfterACharacterThatSortsAfterIt) {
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

}  // namespace
