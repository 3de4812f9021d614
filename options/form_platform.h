// What the form needs of the application around it. The Windows shell
// implements it; tests fake it.
#pragma once

#include "profile_store.h"

class TOpenDialog;

class FormPlatform {
 public:
  virtual ~FormPlatform() = default;

  // Asks the application to end once the running handler returns.
  virtual void terminate() = 0;

  // The backend the settings file is read and written through.
  virtual ProfileStore& profile_store() { return system_profile_store(); }

  // Runs the open-file dialog modally; on confirmation stores the chosen
  // full path in the dialog's file name and returns true.
  virtual bool execute(TOpenDialog& dialog) = 0;
};
