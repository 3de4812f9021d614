// What the shell draws and measures with: a font selected into a device
// context for a scope, a context of its own to measure a font in, and a
// text's size in a font as the screen draws it.
#pragma once

#include <windows.h>

#include <string_view>

// A font selected into a device context, the one it replaced put back
// however the scope ends: no context keeps a font that is then deleted.
class Selection {
 public:
  Selection(HDC dc, HFONT font) : dc_(dc), old_(SelectObject(dc, font)) {}
  ~Selection() { SelectObject(dc_, old_); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A memory device context like the screen's, deleted however the scope
// ends.
class MemoryContext {
 public:
  MemoryContext() : dc_(CreateCompatibleDC(nullptr)) {}
  ~MemoryContext() { DeleteDC(dc_); }
  MemoryContext(const MemoryContext&) = delete;
  MemoryContext& operator=(const MemoryContext&) = delete;

  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// The size of one line of `text` in `font`, on the screen, where the
// windows draw it.
inline SIZE text_size(HFONT font, std::wstring_view text) {
  HDC screen = GetDC(nullptr);
  SIZE size{};
  {
    const Selection selection(screen, font);
    GetTextExtentPoint32W(screen, text.data(), static_cast<int>(text.size()), &size);
  }
  ReleaseDC(nullptr, screen);
  return size;
}
