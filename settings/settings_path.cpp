#include "settings_path.h"

std::string settings_file_path() { return executable_folder() + "Kavul.ini"; }
