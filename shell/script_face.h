// Which face the fields that show the user's own text are drawn in. MS Sans
// Serif holds the Western letters only and draws double-byte text as boxes:
// on a system whose code page is multi-byte, a title or a path in the
// system's script could not be read there. Those fields then take a face of
// the system's that holds its script, as the system's own dialogs do:
// - in a double-byte code page (932, 936, 949, 950), the face "MS Shell Dlg"
//   stands for, or else the message font, whichever first is drawn in the
//   code page's character set;
// - in UTF-8, which has no one script, the message font, which the system
//   links to the faces of the other scripts.
// Where no face qualifies, and in every single-byte code page, they keep the
// window's font. Decided from values alone, so that code pages and faces no
// test screen has are tested too.
#pragma once

namespace script_face {

inline constexpr unsigned k_utf8 = 65001;
// No character set: a code page without one, a face the system does not give.
inline constexpr int k_none = -1;

// Whether the fields look for a face of the script at all: only where a
// character of the code page may take more than one byte.
constexpr bool looks_for_script(unsigned max_char_size) { return max_char_size > 1; }

// What the system offers: its code page, and each face by the character set
// it is drawn in at the fields' height.
struct Offer {
  unsigned code_page;
  unsigned max_char_size;  // of a character of the code page, in bytes
  int script_charset;      // the code page's character set
  int shell_dialog;        // the face "MS Shell Dlg" stands for
  int message;             // the message font
};

enum class Face { window, shell_dialog, message };

constexpr Face chosen(const Offer& offer) {
  if (!looks_for_script(offer.max_char_size)) return Face::window;
  if (offer.code_page == k_utf8) return offer.message != k_none ? Face::message : Face::window;
  if (offer.script_charset == k_none) return Face::window;
  if (offer.shell_dialog == offer.script_charset) return Face::shell_dialog;
  if (offer.message == offer.script_charset) return Face::message;
  return Face::window;
}

}  // namespace script_face
