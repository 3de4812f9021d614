// The opening baseline: the least program that does the dialog's job at
// start, each step in the plainest way the platform offers.
// - The dialog's window: its styles, its title, its cursor, and its two
//   icons from this program's own resources, loaded at the sizes the dialog
//   loads them; and the program's manifest.
// - The same controls, of the same classes and styles, in the same
//   containers, at the places the layout gives them at the screen's density.
// - The font the layout names at that density, made once with CreateFontA,
//   bold for the group boxes, given to every control.
// - Every caption and hint in French, from the program's caption table.
// - The two flags, drawn.
// - The eleven values read from the Kavul.ini beside it with
//   GetPrivateProfileStringA, in the order the dialog reads them, and shown:
//   each field's value as read, each check box checked for "Yes" (the one
//   that hides the title bar, for anything else), and the launcher's
//   controls enabled when it is on.
// - The focus on the title field as the window is activated.
// It ends on WM_CLOSE.
//
// It leaves out the form and its rules: a maximised window's dimensions and
// the two title-bar boxes are not coupled, and numbers are not written again
// in decimal. So it shows what the dialog shows only for a file where those
// rules change nothing, such as the benchmark's. It also leaves out the
// fitting of the font and of labels to their captions; the subclasses, so
// its group boxes neither pass their controls' notifications on nor erase
// their area, where what lies beneath shows through; the fields' own
// length limit; the hints; the keyboard interface; the language switch;
// moving to a screen of another density; and any handling of errors.
#include <windows.h>

#include <array>
#include <cstring>

#include "captions.h"
#include "components.h"
#include "density.h"
#include "dpi.h"
#include "flag_drawing.h"
#include "layout.h"
#include "option_rows.h"
#include "option_values.h"
#include "profile_store.h"
#include "window_kind.h"

namespace {

using T = Tfrm_principal;

constexpr int k_icon_id = 1;

// The controls that show a value: a field as its text, a check box checked
// when it is "Yes" or, negated, when it is not.
struct Shown {
  components::Member control;
  std::size_t key;
  bool negated;
};

constexpr auto k_shown = std::to_array<Shown>({
    {&T::txt_titre, key_index(&OptionValues::title), false},
    {&T::txt_width, key_index(&OptionValues::width), false},
    {&T::txt_height, key_index(&OptionValues::height), false},
    {&T::chk_pleinecran, key_index(&OptionValues::maximize), false},
    {&T::chk_hautgauche, key_index(&OptionValues::most_top_left), false},
    {&T::chk_masquerbarretitre, key_index(&OptionValues::show_title_bar), true},
    {&T::chk_ajoutericoneFenetre, key_index(&OptionValues::add_icons_window), false},
    {&T::chk_lanceur, key_index(&OptionValues::launcher_enabled), false},
    {&T::txt_nomfichier, key_index(&OptionValues::file_to_launch), false},
    {&T::txt_parametrelanceur, key_index(&OptionValues::file_parameter), false},
    {&T::txt_seconde, key_index(&OptionValues::time_before_resizing), false},
});

char values[k_option_keys.size()][k_read_capacity];
int dpi = layout::k_dpi;
HWND title_field = nullptr;

bool is_yes(const char* value) { return std::strcmp(value, "Yes") == 0; }

LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      const layout::Placement& place = layout::k_placements[item.CtlID - layout::k_first_id];
      flags::draw(item.hDC, item.rcItem, flags::picture_of(place.flag), dpi);
      return TRUE;
    }
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) break;
      SetFocus(title_field);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // Room for the file's name after any folder the system gives back.
  char path[MAX_PATH + sizeof "Kavul.ini"] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::strcpy(std::strrchr(path, '\\') + 1, "Kavul.ini");
  for (std::size_t rank = 0; rank < k_option_keys.size(); ++rank) {
    for (std::size_t i = 0; i < k_option_keys.size(); ++i) {
      const OptionKey& key = k_option_keys[i];
      if (key.load_rank != rank) continue;
      GetPrivateProfileStringA(key.section, key.key, key.default_text, values[i], k_read_capacity,
                               path);
    }
  }
  const bool launcher = is_yes(values[key_index(&OptionValues::launcher_enabled)]);

  dpi = screen_dpi();
  const int font_height = scaled(layout::k_font_height, dpi);
  const HFONT regular = CreateFontA(
      font_height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, layout::k_font_face);
  const HFONT bold = CreateFontA(font_height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, layout::k_font_face);

  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(k_icon_id));
  window_class.hIconSm = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(k_icon_id), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                 GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = L"LeastDialog";
  RegisterClassExW(&window_class);
  RECT frame{0, 0, scaled(layout::k_client_width, dpi), scaled(layout::k_client_height, dpi)};
  AdjustWindowRectEx(&frame, k_main_window_style, FALSE, k_main_window_ex_style);
  wchar_t title[64] = {};
  MultiByteToWideChar(1252, 0, k_application_title, -1, title, std::size(title));
  const HWND main =
      CreateWindowExW(k_main_window_ex_style, L"LeastDialog", title, k_main_window_style,
                      layout::k_left, layout::k_top, frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);

  std::array<HWND, layout::k_placements.size()> made{};
  const auto laid = layout::laid_out(dpi);
  for (std::size_t i = 0; i < layout::k_placements.size(); ++i) {
    const layout::Placement& place = layout::k_placements[i];
    const components::Component& row = *components::row_of(place.control);
    HWND parent = main;
    for (std::size_t j = 0; j < i; ++j) {
      if (layout::k_placements[j].control == row.container) parent = made[j];
    }
    // The program's own texts are Windows-1252; the file's values are in
    // the system's code page.
    const char* text = "";
    UINT code_page = 1252;
    for (const CaptionRow& caption : k_captions) {
      if (caption.control == place.control) text = caption.french;
    }
    bool checked = false;
    for (const Shown& shown : k_shown) {
      if (shown.control != place.control) continue;
      if (row.kind == ControlKind::text_field) {
        text = values[shown.key];
        code_page = CP_ACP;
      }
      checked = is_yes(values[shown.key]) != shown.negated;
    }
    wchar_t wide[k_read_capacity] = {};
    MultiByteToWideChar(code_page, 0, text, -1, wide, k_read_capacity);
    const bool disabled =
        row.container == components::launch && place.control != &T::chk_lanceur && !launcher;
    const WindowKind kind = window_kind(row.kind, place.sizing);
    const layout::Box& box = laid[i].box;
    made[i] = CreateWindowExW(kind.ex_style, kind.window_class, wide,
                              kind.style | WS_CHILD | WS_VISIBLE | (disabled ? WS_DISABLED : 0),
                              box.left, box.top, box.width, box.height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout::k_first_id + i)),
                              instance, nullptr);
    const HFONT font = row.kind == ControlKind::group_box ? bold : regular;
    SendMessageW(made[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (row.kind == ControlKind::check_box && checked) {
      SendMessageW(made[i], BM_SETCHECK, BST_CHECKED, 0);
    }
    if (place.first_focus) title_field = made[i];
  }
  ShowWindow(main, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
