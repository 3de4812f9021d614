// The settings files the benchmarks work on: the eleven keys after a given
// number of other lines, so that the keys are found last.
#pragma once

#include <cstddef>
#include <string>

#include "option_values.h"

inline std::string settings_file_with(std::size_t other_lines) {
  std::string file = "; Kavul\r\n";
  if (other_lines > 0) file += "[Other]\r\n";
  for (std::size_t i = 1; i < other_lines; ++i) {
    file += "Key" + std::to_string(i) + "=a value of a typical length\r\n";
  }
  file +=
      "[Window]\r\nTitle=Sans titre - Bloc-notes\r\nWidth=800\r\nHeight=600\r\nMaximize=No\r\n"
      "ShowTitleBar=Yes\r\nMostTopLeft=No\r\nAddIconsWindow=No\r\n[Launcher]\r\nEnabled=Yes\r\n"
      "FileToLaunch=C:\\Jeux\\jeu.exe\r\nFileParameter=-window\r\nTimeBeforeResizing=5\r\n";
  return file;
}

// What a confirmation writes: the same values, so every save of a run
// writes the same file.
inline OptionValues saved_options() {
  OptionValues v = default_options();
  v.title = "Sans titre - Bloc-notes";
  v.width = 800;
  v.height = 600;
  v.launcher_enabled = true;
  v.file_to_launch = "C:\\Jeux\\jeu.exe";
  v.file_parameter = "-window";
  v.time_before_resizing = 5;
  return v;
}
