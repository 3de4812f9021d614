#include "settings_path.h"

#include "profile_store.h"

std::string settings_file_path() { return executable_folder() + "Kavul.ini"; }
