#include "confirmed_options.h"

#include "UOption_Kavul.h"

namespace {

// The form where it has no window: nothing to end, no file to choose.
class Windowless : public FormPlatform {
 public:
  void terminate() override {}
  bool execute(TOpenDialog&) override { return false; }
};

}  // namespace

OptionValues confirmed_options(const std::string& settings_file) {
  Windowless platform;
  Tfrm_principal form(
      platform, [&] { return settings_file; }, Tfrm_principal::RulesOnly{});
  form.FormCreate();
  return form.options_to_save();
}
