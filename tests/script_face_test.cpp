// The face the fields that show the user's own text take, from what the
// system offers: with Windows' own figures for code pages and character
// sets, those of systems no test screen has among them.
#include "script_face.h"

#include <gtest/gtest.h>

#include <ostream>

namespace script_face {

void PrintTo(Face face, std::ostream* out) {
  *out << (face == Face::window         ? "the window's font"
           : face == Face::shell_dialog ? "MS Shell Dlg"
                                        : "the message font");
}

}  // namespace script_face

namespace {

using script_face::Face;
using script_face::k_none;

// Windows' character sets (wingdi.h) and the longest character of each
// code page (GetCPInfo's MaxCharSize).
constexpr int k_ansi = 0, k_shiftjis = 128, k_hangul = 129, k_gb2312 = 134, k_big5 = 136;
constexpr int k_greek = 161;

struct Case {
  const char* system;
  script_face::Offer offer;  // code page, its longest character, its character set,
                             // "MS Shell Dlg" as drawn, the message font as drawn
  Face face;
};

const Case k_cases[] = {
    // Single-byte code pages keep the window's font, whatever faces there are.
    {"Western", {1252, 1, k_ansi, k_ansi, k_ansi}, Face::window},
    {"Western with a Japanese face", {1252, 1, k_ansi, k_shiftjis, k_shiftjis}, Face::window},
    {"Greek", {1253, 1, k_greek, k_greek, k_greek}, Face::window},
    // Double-byte code pages: "MS Shell Dlg" first, then the message font,
    // each only if drawn in the code page's character set.
    {"Japanese", {932, 2, k_shiftjis, k_shiftjis, k_shiftjis}, Face::shell_dialog},
    {"Simplified Chinese", {936, 2, k_gb2312, k_gb2312, k_ansi}, Face::shell_dialog},
    {"Korean", {949, 2, k_hangul, k_hangul, k_hangul}, Face::shell_dialog},
    {"Traditional Chinese", {950, 2, k_big5, k_big5, k_big5}, Face::shell_dialog},
    {"Japanese, MS Shell Dlg Western", {932, 2, k_shiftjis, k_ansi, k_shiftjis}, Face::message},
    {"Korean, MS Shell Dlg not made", {949, 2, k_hangul, k_none, k_hangul}, Face::message},
    // No face of the script: the window's font, as before.
    {"Japanese without a Japanese face", {932, 2, k_shiftjis, k_ansi, k_ansi}, Face::window},
    {"Japanese, no message font", {932, 2, k_shiftjis, k_ansi, k_none}, Face::window},
    {"Korean with only a Japanese face", {949, 2, k_hangul, k_shiftjis, k_shiftjis}, Face::window},
    {"Chinese faces swapped", {936, 2, k_gb2312, k_big5, k_big5}, Face::window},
    {"a code page without a character set", {932, 2, k_none, k_none, k_none}, Face::window},
    // UTF-8 has no one script: the message font, linked to the others.
    {"UTF-8", {65001, 4, k_none, k_ansi, k_ansi}, Face::message},
    {"UTF-8 on a Japanese system", {65001, 4, k_none, k_shiftjis, k_shiftjis}, Face::message},
    {"UTF-8 without a message font", {65001, 4, k_none, k_ansi, k_none}, Face::window},
};

TEST(ScriptFace, TheFieldsTakeAFaceOfTheScriptOnlyWhereTheCodePageIsMultiByte) {
  for (const Case& c : k_cases) {
    EXPECT_EQ(script_face::chosen(c.offer), c.face) << c.system;
  }
}

}  // namespace
