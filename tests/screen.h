// What the screen shows: the pixels of a rectangle, read back from the
// display, and saved as a PNG picture by the system's image encoder (WIC).
#pragma once

#include <windows.h>

#include <wincodec.h>

#include <cstdint>
#include <string>
#include <vector>

#include "memory_bitmap.h"

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row, top first
  std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y * width + x)]; }
};

// The screen's pixels under a rectangle in screen coordinates.
inline Pixels grab(const RECT& r) {
  Pixels p;
  p.width = r.right - r.left;
  p.height = r.bottom - r.top;
  MemoryBitmap copy(p.width, p.height);
  HDC screen = GetDC(nullptr);
  BitBlt(copy.dc(), 0, 0, p.width, p.height, screen, r.left, r.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  p.rgb = copy.pixels();
  for (std::uint32_t& c : p.rgb) c &= 0xFFFFFF;
  return p;
}

namespace png {

// An interface of the encoder's, released when it goes.
template <class Interface>
class Held {
 public:
  Held() = default;
  ~Held() {
    if (held_) held_->Release();
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  Interface* operator->() const { return held_; }
  Interface* get() const { return held_; }
  Interface** out() { return &held_; }  // for the call that makes it, once

 private:
  Interface* held_ = nullptr;
};

// COM on this thread while it lives. A thread whose COM is already set up,
// in either kind of apartment, keeps it as it was.
class ComOnThisThread {
 public:
  ComOnThisThread() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComOnThisThread() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComOnThisThread(const ComOnThisThread&) = delete;
  ComOnThisThread& operator=(const ComOnThisThread&) = delete;

 private:
  HRESULT result_;
};

// A path in the system's code page, as the C library and getenv give it.
inline std::wstring wide_path(const std::string& path) {
  const int size = static_cast<int>(path.size());
  const int length =
      MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(), length);
  return wide;
}

// Writes the pixels to the file `path` (in the system's code page) as a PNG
// picture of 8 bits a colour; whether it was written. The encoder is handed
// rows of blue, green and red bytes, and must take them as they are: it may
// answer another format it would rather have.
inline bool write(const std::string& path, const Pixels& p) {
  std::vector<BYTE> bgr;
  bgr.reserve(p.rgb.size() * 3);
  for (std::uint32_t c : p.rgb) {
    bgr.insert(bgr.end(),
               {static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16)});
  }
  const auto width = static_cast<UINT>(p.width), height = static_cast<UINT>(p.height);
  const std::wstring file = wide_path(path);
  const WICPixelFormatGUID handed = GUID_WICPixelFormat24bppBGR;
  WICPixelFormatGUID format = handed;
  const ComOnThisThread com;
  Held<IWICImagingFactory> factory;
  Held<IWICStream> stream;
  Held<IWICBitmapEncoder> encoder;
  Held<IWICBitmapFrameEncode> frame;
  return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(factory.out()))) &&
         SUCCEEDED(factory->CreateStream(stream.out())) &&
         SUCCEEDED(stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE)) &&
         SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) &&
         SUCCEEDED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) &&
         SUCCEEDED(encoder->CreateNewFrame(frame.out(), nullptr)) &&
         SUCCEEDED(frame->Initialize(nullptr)) && SUCCEEDED(frame->SetSize(width, height)) &&
         SUCCEEDED(frame->SetPixelFormat(&format)) && format == handed &&
         SUCCEEDED(
             frame->WritePixels(height, width * 3, static_cast<UINT>(bgr.size()), bgr.data())) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace png

// Saves what the screen shows of a window, frame included.
inline bool save_screenshot(HWND hwnd, const std::string& path) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return png::write(path, grab(r));
}
