// Where the settings file lives: "Kavul.ini" in the executable's folder.
#pragma once

#include <string>

// The executable's path cut after its last separator, then "Kavul.ini".
std::string settings_path_beside(const std::string& executable);

// The settings file of the running program, worked out afresh on each call.
std::string settings_file_path();
