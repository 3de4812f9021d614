// A backend for tests: our own, with every call recorded, and one chosen
// write answered with success while nothing is stored, as a platform that
// drops a value does.
#pragma once

#include <string>
#include <vector>

#include "own_profile_store.h"

class RecordingStore final : public ProfileStore {
 public:
  std::string read(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& default_value) override {
    calls.push_back("read " + key);
    return own.read(path, section, key, default_value);
  }
  bool write(const std::string& path, const std::string& section, const std::string& key,
             const std::string& value) override {
    calls.push_back("write " + key);
    if (key == dropped_key) return true;
    return own.write(path, section, key, value);
  }
  void flush(const std::string& path) override { own.flush(path); }

  // The calls with this prefix, in order, without it.
  std::vector<std::string> keys(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
      if (call.rfind(prefix, 0) == 0) found.push_back(call.substr(prefix.size()));
    }
    return found;
  }

  OwnProfileStore own;
  std::vector<std::string> calls;
  std::string dropped_key;  // empty: none
};
