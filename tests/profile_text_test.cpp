// Our reader and writer of the profile format, on bytes in memory.
#include "profile_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One file and one question put to it. The test loop gives each row to two readers, so a new row
// checks both without further code.
struct LookupCase {
  const char* what;
  // A std::string, not a C string, because one row has a NUL byte in the middle of its file, where
  // a plain literal would be cut.
  std::string file;
  const char* section;
  const char* key;
  // std::nullopt means the key must be reported as absent. That differs from "", which a line such
  // as "ShowTitleBar=" must give.
  std::optional<std::string> value;
};

// A row that needs a NUL passes its length by hand: 19 is 10 bytes for the header line, 5 for
// Title, then the NUL, x, = and a, so that file stops before the CR LF in the literal. Literals
// are split after \x1a where an a or b follows, since a hex escape would take that letter as a
// further digit.
const LookupCase k_lookups[] = {
    {"plain", "[Window]\r\nTitle=Notepad\r\n", "Window", "Title", "Notepad"},
    {"names in other case", "[WINDOW]\r\ntitle=a\r\n", "Window", "TITLE", "a"},
    {"blanks around name and value", " [ Window ] \r\n  Title \t=\t  x y  \r\n", "Window", "Title",
     "x y"},
    {"double quotes dropped", "[Window]\r\nTitle=\"a b\"\r\n", "Window", "Title", "a b"},
    {"single quotes dropped", "[Window]\r\nTitle='a b'\r\n", "Window", "Title", "a b"},
    {"half quotes kept", "[Window]\r\nTitle=\"a b\r\n", "Window", "Title", "\"a b"},
    {"mixed quotes kept", "[Window]\r\nTitle=\"a b'\r\n", "Window", "Title", "\"a b'"},
    {"one pair only", "[Window]\r\nTitle=\"\"a\"\"\r\n", "Window", "Title", "\"a\""},
    {"empty value", "[Window]\r\nShowTitleBar=\r\n", "Window", "ShowTitleBar", ""},
    {"equals in value", "[Launcher]\r\nFileParameter=a=b\r\n", "Launcher", "FileParameter", "a=b"},
    {"first key wins", "[Window]\r\nTitle=1\r\nTitle=2\r\n", "Window", "Title", "1"},
    {"first section wins", "[Window]\r\nWidth=1\r\n[Window]\r\nTitle=2\r\n", "Window", "Title",
     std::nullopt},
    {"key of another section", "[Launcher]\r\nTitle=x\r\n", "Window", "Title", std::nullopt},
    {"key before any section", "Title=x\r\n[Window]\r\n", "Window", "Title", std::nullopt},
    {"line without equals is no key", "[Window]\r\nTitle\r\n", "Window", "Title", std::nullopt},
    {"and hides a later key of its name", "[Window]\r\ntitle\r\nTitle=a\r\n", "Window", "Title",
     std::nullopt},
    {"header without closing bracket is a plain line", "[Other]\r\n[Window\r\nTitle=a\r\n", "Other",
     "Title", "a"},
    {"section name up to the last bracket", "[a]b]\r\nTitle=a\r\n", "a]b", "Title", "a"},
    {"nameless section ends the one before", "[Window]\r\n[ ]\r\nTitle=a\r\n", "Window", "Title",
     std::nullopt},
    {"vertical tab and form feed are blanks", "[Window]\r\n\vTitle\f=\va\f\r\n", "Window", "Title",
     "a"},
    {"Ctrl-Z is a blank",
     "[Window\x1a]\x1a\r\n\x1aTitle\x1a=\x1a"
     "a\x1a"
     "b\x1a\r\n",
     "Window", "Title",
     "a\x1a"
     "b"},
    {"a name ends at a NUL byte", std::string("[Window]\r\nTitle\0x=a\r\n", 19), "Window", "Title",
     "a"},
    {"LF line ends", "[Window]\nTitle=a\nWidth=3\n", "Window", "Width", "3"},
    {"lone CR line ends", "[Window]\rTitle=a\rWidth=3\r", "Window", "Width", "3"},
    {"no final line end", "[Window]\r\nTitle=end", "Window", "Title", "end"},
    {"blank lines and comments", "\r\n; note\r\n[Window]\r\n\r\n; Title=no\r\nTitle=yes\r\n",
     "Window", "Title", "yes"},
    {"8-bit bytes", "[Window]\r\nTitle=Fen\xEAtre \xE9t\xE9\r\n", "Window", "Title",
     "Fen\xEAtre \xE9t\xE9"},
    {"empty file", "", "Window", "Title", std::nullopt},
};

TEST(ProfileText, LookupFollowsThePlatformReader) {
  for (const LookupCase& c : k_lookups) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(profile::lookup(c.file, c.section, c.key), c.value);
    // The index has to keep the first of two equal names. If a later one overwrote it, "Title=1"
    // then "Title=2" would give 2 here and 1 from lookup.
    EXPECT_EQ(profile::Index(c.file).find(c.section, c.key), c.value) << "the one-pass index";
  }
}

// One assignment, with the whole content before and after it, so that a changed byte on a line
// nobody asked to touch fails the row too.
struct AssignCase {
  const char* what;
  std::string before;
  const char* section;
  const char* key;
  // Must be a value that reads back unchanged: lookup strips outer blanks and one pair of quotes,
  // so " a " would come back as "a" and fail the second check of the test.
  const char* value;
  std::string after;
};

// A replaced line keeps its key's spelling and its own line end but loses the blanks around the
// equals sign: "title = old\n" becomes "title=new\n". Added lines end in CR LF even where the file
// uses LF, and a last line without an end gets one first.
const AssignCase k_assigns[] = {
    {"into an empty file", "", "Window", "Title", "a", "[Window]\r\nTitle=a\r\n"},
    {"replace keeps spelling and line end", "[window]\ntitle = old\n; c\n", "Window", "Title",
     "new", "[window]\ntitle=new\n; c\n"},
    {"new key after last non-blank line", "[Window]\r\nTitle=a\r\n\r\n[Launcher]\r\n", "Window",
     "Width", "5", "[Window]\r\nTitle=a\r\nWidth=5\r\n\r\n[Launcher]\r\n"},
    {"new key in a section without line end", "[Window]", "Window", "Width", "5",
     "[Window]\r\nWidth=5\r\n"},
    {"new key after last line without line end", "[Window]\r\nTitle=a", "Window", "Width", "5",
     "[Window]\r\nTitle=a\r\nWidth=5\r\n"},
    {"new section at the end", "[Other]\nk=v\n\n", "Launcher", "Enabled", "No",
     "[Other]\nk=v\n\n[Launcher]\r\nEnabled=No\r\n"},
    {"new section after a last line without end", "; c", "Window", "Title", "",
     "; c\r\n[Window]\r\nTitle=\r\n"},
    {"only the first duplicate key changes", "[W]\r\nk=1\r\nk=2\r\n", "W", "k", "3",
     "[W]\r\nk=3\r\nk=2\r\n"},
    {"only the first duplicate section", "[W]\r\na=1\r\n[W]\r\nk=2\r\n", "W", "k", "3",
     "[W]\r\na=1\r\nk=3\r\n[W]\r\nk=2\r\n"},
    {"lone CR kept", "[W]\rk=1\rz=2\r", "W", "k", "9", "[W]\rk=9\rz=2\r"},
    {"a key without value is the one replaced", "[W]\r\nk\r\nk=2\r\n", "W", "K", "3",
     "[W]\r\nk=3\r\nk=2\r\n"},
};

TEST(ProfileText, AssignChangesOnlyItsLine) {
  for (const AssignCase& c : k_assigns) {
    SCOPED_TRACE(c.what);
    const std::string after = profile::assign(c.before, c.section, c.key, c.value);
    EXPECT_EQ(after, c.after);
    // Reading back ties the writer to the reader's choice among duplicates: with k=1 and k=2, a
    // writer that changed the second line would leave lookup answering 1.
    EXPECT_EQ(profile::lookup(after, c.section, c.key), std::string(c.value));
  }
}

}  // namespace
