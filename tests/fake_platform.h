// The form's platform as a test drives it: a settings file in a temporary
// folder, termination counted, the open-file dialog answered from a script.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "UOption_Kavul.h"
#include "temp_dir.h"

// The settings file and the termination of the form's platform `Base`: the
// part that the window tests, over the Windows platform, share.
template <class Base>
class TempFilePlatform : public Base {
 public:
  // Where the form finds its settings file: `path`, as it is at each load
  // and save.
  std::function<std::string()> settings_file() {
    return [this] { return path; };
  }
  void terminate() override { ++terminations; }

  TempDir dir;
  std::string path = dir.file("Kavul.ini");
  int terminations = 0;
};

class FakePlatform : public TempFilePlatform<FormPlatform> {
 public:
  bool execute(TOpenDialog& dialog) override {
    offered_name = dialog.file_name;
    if (!answer) return false;
    dialog.file_name = *answer;
    return true;
  }

  std::optional<std::string> answer;  // the file the user picks, or a cancel
  std::string offered_name;
};
