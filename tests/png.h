// Writes 24-bit RGB pictures as PNG files, so that screenshots need no
// image library.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace png {

inline std::uint32_t crc32(const std::string& bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

inline void put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

inline void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = type + data;
  out += body;
  put32(out, crc32(body));
}

// Deflate with the fixed Huffman codes, where a byte that repeats the one
// before it is coded as a run: enough for the flat colours of a window.
class Deflater {
 public:
  void literal(unsigned value) {
    if (value < 144)
      code(0x30 + value, 8);
    else
      code(0x190 + value - 144, 9);
  }
  void run(unsigned length) {  // repeats the last byte, 3 to 258 times
    static const unsigned base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const unsigned extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    unsigned i = 28;
    while (base[i] > length) --i;
    const unsigned symbol = 257 + i;
    if (symbol < 280)
      code(symbol - 256, 7);
    else
      code(0xC0 + symbol - 280, 8);
    bits(length - base[i], extra[i]);
    code(0, 5);  // distance 1
  }
  std::string finish() {
    code(0, 7);  // end of block
    if (count_) out_ += static_cast<char>(buffer_);
    return out_;
  }
  void bits(unsigned value, unsigned n) {  // least significant bit first
    for (unsigned i = 0; i < n; ++i) put((value >> i) & 1);
  }

 private:
  void code(unsigned value, unsigned n) {  // Huffman codes go most significant bit first
    for (unsigned i = n; i-- > 0;) put((value >> i) & 1);
  }
  void put(unsigned bit) {
    buffer_ |= bit << count_;
    if (++count_ == 8) {
      out_ += static_cast<char>(buffer_);
      buffer_ = count_ = 0;
    }
  }
  std::string out_;
  unsigned buffer_ = 0, count_ = 0;
};

inline std::string deflate(const std::string& raw) {
  Deflater d;
  d.bits(1, 1);  // final block
  d.bits(1, 2);  // fixed codes
  for (std::size_t i = 0; i < raw.size();) {
    std::size_t n = 0;
    while (i > 0 && i + n < raw.size() && n < 258 && raw[i + n] == raw[i - 1]) ++n;
    if (n >= 3) {
      d.run(static_cast<unsigned>(n));
      i += n;
    } else {
      d.literal(static_cast<unsigned char>(raw[i++]));
    }
  }
  return d.finish();
}

// `rgb` holds width * height pixels, 3 bytes each, rows top first.
inline bool write(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t>& rgb) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    raw.append(reinterpret_cast<const char*>(&rgb[static_cast<std::size_t>(y) * width * 3]),
               static_cast<std::size_t>(width) * 3);
  }
  std::string z = "\x78\x01" + deflate(raw);
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put32(z, (b << 16) | a);

  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  put32(header, static_cast<std::uint32_t>(width));
  put32(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", "");
  std::ofstream file(path, std::ios::binary);
  file << out;
  return static_cast<bool>(file);
}

}  // namespace png
