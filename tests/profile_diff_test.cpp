// Our reader and writer against the platform's profile functions, on
// generated files and operation sequences. Runs where both exist: the
// Windows build. KAVUL_DIFF_CASES and KAVUL_DIFF_SEED set the count and the
// seed, KAVUL_PART which part of them runs; a failing case prints its seed
// and a minimal file that shows it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "own_profile_store.h"
#include "temp_dir.h"

namespace {

// splitmix64: the same sequence on every platform for a seed.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
  template <class T>
  const T& pick(const std::vector<T>& from) {
    return from[below(from.size())];
  }

 private:
  std::uint64_t state_;
};

const std::vector<std::string> k_sections = {"Window", "Launcher", "Other"};
const std::vector<std::string> k_keys = {"Title",
                                         "Width",
                                         "Height",
                                         "Maximize",
                                         "ShowTitleBar",
                                         "MostTopLeft",
                                         "AddIconsWindow",
                                         "Enabled",
                                         "FileToLaunch",
                                         "FileParameter",
                                         "TimeBeforeResizing",
                                         "Extra"};

std::string recase(Rng& rng, std::string name) {
  if (rng.chance(70)) return name;
  for (char& c : name) {
    if (rng.chance(50))
      c = static_cast<char>(c >= 'a' ? c - 32 : (c >= 'A' && c <= 'Z' ? c + 32 : c));
  }
  return name;
}

std::string blanks(Rng& rng) {
  static const std::vector<std::string> all = {"",   "",     "",     " ",    "  ",
                                               "\t", " \t ", "\x1a", " \x1a"};
  return rng.pick(all);
}

std::string value(Rng& rng) {
  static const std::vector<std::string> all = {
      "",
      "Yes",
      "No",
      "yes",
      "500",
      "$1F4",
      "-20",
      "a b",
      "a=b",
      "\"q\"",
      "'s'",
      "\"half",
      "x\"",
      "\"\"",
      "\"a'",
      "; semi",
      "# hash",
      "[not]",
      "\xE9t\xE9",
      "\x80\xFF",
      "C:\\a b\\c.exe",
      "a\x1a"
      "b",
  };
  switch (rng.below(12)) {
    case 0:
      return std::string(2040 + rng.below(16), 'v');
    case 1:
      return std::string(rng.below(6000), 'w');
    default:
      return rng.pick(all);
  }
}

std::string line(Rng& rng) {
  switch (rng.below(10)) {
    case 0:
    case 1: {
      static const std::vector<std::string> odd = {"[Window", "[Window]x", "[]", "[ Window ]",
                                                   "[Launcher] ; c"};
      if (rng.chance(20)) return blanks(rng) + rng.pick(odd);
      return blanks(rng) + "[" + recase(rng, rng.pick(k_sections)) + "]" + blanks(rng);
    }
    case 2: {
      static const std::vector<std::string> other = {
          "", " ", "\t", "; comment", "# hash", "no equals here", "=orphan", "Title"};
      return rng.pick(other);
    }
    default:
      return blanks(rng) + recase(rng, rng.pick(k_keys)) + blanks(rng) + "=" + blanks(rng) +
             value(rng) + blanks(rng);
  }
}

struct Case {
  std::string file;
  struct Op {
    bool write;
    std::string section, key, value;
  };
  std::vector<Op> ops;
};

Case generate(Rng& rng) {
  Case c;
  static const std::vector<std::string> ends = {"\r\n", "\r\n", "\n", "\r"};
  const std::string end = rng.pick(ends);
  const std::size_t lines = rng.below(14);
  if (rng.chance(5)) c.file += "\xEF\xBB\xBF";
  for (std::size_t i = 0; i < lines; ++i) {
    c.file += line(rng);
    if (i + 1 < lines || rng.chance(80)) c.file += rng.chance(90) ? end : rng.pick(ends);
  }
  if (rng.chance(3) && !c.file.empty()) c.file.insert(rng.below(c.file.size()), 1, '\0');
  if (rng.chance(2)) c.file += std::string(100000, 'L') + "\r\n";
  const std::size_t ops = 1 + rng.below(6);
  for (std::size_t i = 0; i < ops; ++i) {
    std::string v = value(rng);
    if (rng.chance(20)) v = blanks(rng) + v + blanks(rng);
    c.ops.push_back({rng.chance(60), recase(rng, rng.pick(k_sections)),
                     recase(rng, rng.chance(10) ? "New" : rng.pick(k_keys)), v});
  }
  return c;
}

// Where the platform under Wine is not the reference, said once here.
struct Reference {
  std::string platform_file;  // what the platform is given for the same case
  // The file the platform's writer makes means what ours does.
  bool platform_writer = true;
  // The platform's reader answers as ours on the same bytes.
  bool same_reader = true;
};

// A section header with an empty name: "[]" or "[ ]", blanks (Ctrl-Z
// among them) around it.
bool nameless_header(const std::string& text) {
  constexpr const char* blanks = " \t\v\f\x1a";
  const std::size_t open = text.find_first_not_of(blanks);
  const std::size_t close = text.rfind(']');
  if (open == std::string::npos || text[open] != '[' || close == std::string::npos) return false;
  return text.find_first_not_of(blanks, open + 1) == close;
}

Reference reference_for(const std::string& file) {
  Reference r{""};
  // Wine's writer drops the header of a nameless section, so its keys join
  // the section before it; Windows and our writer keep the file's lines. The
  // platform gets such a header under a name no case asks for.
  for (std::size_t i = 0; i < file.size();) {
    std::size_t end = file.find_first_of("\r\n", i);
    if (end == std::string::npos) end = file.size();
    const std::string text = file.substr(i, end - i);
    r.platform_file += nameless_header(text) ? "[~]" : text;
    std::size_t stop = end;
    if (stop < file.size()) stop += file.compare(stop, 2, "\r\n") == 0 ? 2 : 1;
    r.platform_file += file.substr(end, stop - end);
    i = stop;
  }
  if (file.rfind("\xEF\xBB\xBF", 0) == 0) {
    // Windows reads a UTF-8 byte-order mark as text of the first line; Wine
    // skips it. Our backend follows Windows: the platform gets the file with
    // the mark as plain text, and does not read back what we wrote.
    r.platform_file = "x" + r.platform_file.substr(3);
    r.same_reader = false;
  }
  if (file.find('\0') != std::string::npos) {
    // Wine's writer rewrites every line as a C string, cut at the NUL byte,
    // which changes what the rest of such a line means; Windows and our
    // writer keep the bytes. Both readers then read our file.
    r.platform_writer = false;
  }
  return r;
}

class Comparison {
 public:
  explicit Comparison(TempDir& dir) : dir_(dir) {}

  // The first difference between the two backends on a case, or nothing.
  std::optional<std::string> run(const Case& c) {
    const std::string ours = dir_.file("own" + std::to_string(++count_) + ".ini");
    const std::string theirs = dir_.file("platform" + std::to_string(count_) + ".ini");
    const Reference ref = reference_for(c.file);
    put_file(ours, c.file);
    put_file(theirs, ref.platform_file);
    std::optional<std::string> difference;
    const auto check = [&](const std::string& section, const std::string& key,
                           const std::string& when) {
      if (!difference && ref.platform_writer) {
        difference = compare(own_, ours, theirs, section, key, when);
      }
      if (!difference && ref.same_reader) {
        difference = compare(system_profile_store(), ours, ours, section, key,
                             when + ", the platform reading our file");
      }
    };
    for (const Case::Op& op : c.ops) {
      if (op.write) {
        const bool a = own_.write(ours, op.section, op.key, op.value);
        const bool b = system_profile_store().write(theirs, op.section, op.key, op.value);
        if (a != b)
          difference = "write of [" + op.section + "] " + op.key + " succeeded only on one";
      } else {
        check(op.section, op.key, "read during the sequence");
      }
    }
    for (const std::string& section : k_sections) {
      for (const std::string& key : k_keys) check(section, key, "read after the sequence");
    }
    std::remove(ours.c_str());
    std::remove(theirs.c_str());
    return difference;
  }

 private:
  // Our reader on our file against the platform's reader on its file.
  std::optional<std::string> compare(ProfileStore& reader, const std::string& ours,
                                     const std::string& theirs, const std::string& section,
                                     const std::string& key, const std::string& when) {
    const std::string a = reader.read(ours, section, key, "<absent>");
    const std::string b = system_profile_store().read(theirs, section, key, "<absent>");
    if (a == b) return std::nullopt;
    return when + " [" + section + "] " + key + ": ours '" + a.substr(0, 60) + "', platform '" +
           b.substr(0, 60) + "'";
  }

  TempDir& dir_;
  OwnProfileStore own_;
  int count_ = 0;
};

std::string escaped(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n\"\n\"";
    else if (c == '\t')
      out += "\\t";
    else if (c == '"' || c == '\\')
      out += std::string("\\") + static_cast<char>(c);
    else if (c < 32 || c >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else
      out += static_cast<char>(c);
  }
  return out;
}

// Drops lines while the difference stays, for a short file that shows it.
std::string minimise(Comparison& comparison, Case c) {
  for (bool shrunk = true; shrunk;) {
    shrunk = false;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < c.file.size();) {
      std::size_t end = c.file.find_first_of("\r\n", i);
      if (end == std::string::npos)
        end = c.file.size();
      else if (c.file[end] == '\r' && end + 1 < c.file.size() && c.file[end + 1] == '\n')
        end += 2;
      else
        end += 1;
      lines.push_back(c.file.substr(i, end - i));
      i = end;
    }
    for (std::size_t drop = 0; drop < lines.size() && !shrunk; ++drop) {
      Case smaller = c;
      smaller.file.clear();
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != drop) smaller.file += lines[i];
      }
      if (comparison.run(smaller)) {
        c = smaller;
        shrunk = true;
      }
    }
  }
  return c.file;
}

std::uint64_t setting(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text ? std::strtoull(text, nullptr, 10) : fallback;
}

// The part of the cases this run takes, from KAVUL_PART ("K/N": every Nth
// case from the Kth, counting from 0), so that the parts can run side by
// side; all of them unless told.
struct Part {
  std::uint64_t first = 0, step = 1;
};

Part part_to_run() {
  const char* text = std::getenv("KAVUL_PART");
  Part part;
  if (!text) return part;
  char* end = nullptr;
  part.first = std::strtoull(text, &end, 10);
  if (*end == '/') part.step = std::strtoull(end + 1, &end, 10);
  if (*end != '\0' || part.step == 0 || part.first >= part.step) {
    ADD_FAILURE() << "KAVUL_PART=" << text << ": give K/N, with K below N";
    return Part{};
  }
  return part;
}

TEST(ProfileDifferential, OurBackendAnswersAsThePlatform) {
  const std::uint64_t cases = setting("KAVUL_DIFF_CASES", 2000);
  const std::uint64_t seed = setting("KAVUL_DIFF_SEED", 20261218);
  const Part part = part_to_run();
  TempDir dir;
  Comparison comparison(dir);
  std::uint64_t failures = 0;
  std::uint64_t ran = 0;
  for (std::uint64_t i = part.first; i < cases && failures < 3; i += part.step, ++ran) {
    Rng rng(seed + i);
    const Case c = generate(rng);
    if (const auto difference = comparison.run(c)) {
      ++failures;
      std::string ops;
      for (const Case::Op& op : c.ops) {
        ops += std::string(op.write ? "  write [" : "  read [") + op.section + "] " + op.key +
               (op.write ? " = '" + op.value.substr(0, 40) + "'" : "") + "\n";
      }
      ADD_FAILURE() << "case seed " << seed + i << " (KAVUL_DIFF_SEED=" << seed + i
                    << " KAVUL_DIFF_CASES=1): " << *difference << "\noperations:\n"
                    << ops << "minimal file:\n\"" << escaped(minimise(comparison, c)) << "\"";
    }
  }
  std::printf("%llu of %llu cases from seed %llu\n", static_cast<unsigned long long>(ran),
              static_cast<unsigned long long>(cases), static_cast<unsigned long long>(seed));
}

}  // namespace
