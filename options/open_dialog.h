// The open-file dialog's settings. It keeps the last confirmed file name for
// the rest of the run and offers it again.
#pragma once

#include <string>

class TOpenDialog {
 public:
  // Filter text of the form "name|pattern".
  std::string filter = "Application|*.exe";
  bool hide_read_only = true;
  bool path_must_exist = true;
  bool file_must_exist = true;
  bool no_network_button = true;
  bool resizable = true;
  std::string file_name;
};
