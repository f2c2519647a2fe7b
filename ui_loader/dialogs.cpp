#include "ui_loader/dialogs.h"

#include <cstdio>
#include <iostream>

#include "ui_loader/ui_module.h"

namespace aerolume::ui_loader {
namespace {

// The dialog module, loaded by the first box that needs it; why it cannot be is said once.
const UiModule* ModuleForBoxes() {
  std::string whyNot;
  const UiModule* module = LoadUiModule(whyNot);
  static bool told = false;
  if (module == nullptr && !told) {
    std::cerr << "aerolume: cannot show dialogs: " << whyNot << '\n' << std::flush;
    told = true;
  }
  return module;
}

}  // namespace

std::optional<platform::Answer> ShowDialogBox(const std::string& caption, const std::string& text,
                                              platform::Buttons buttons, platform::Icon icon) {
  // Without a display the module is not even loaded: the toolkit would come up and fail.
  if (!platform::DisplayForDialogs()) return std::nullopt;
  const UiModule* module = ModuleForBoxes();
  platform::Answer answer = platform::Answer::Ok;
  if (module && module->showMessageBox(caption.c_str(), text.c_str(), buttons, icon, &answer))
    return answer;
  return std::nullopt;
}

bool RunConfigureWindow(const configui::ConfigureServices& services) {
  if (!platform::DisplayForDialogs()) {
    std::fputs("aerolume: cannot open the configuration window: no display (is DISPLAY set?)\n",
               stderr);
    return false;
  }
  std::string whyNot;
  const UiModule* module = LoadUiModule(whyNot);
  if (module == nullptr) {
    std::fprintf(stderr, "aerolume: cannot open the configuration window: %s\n", whyNot.c_str());
    return false;
  }
  return module->runConfigureWindow(services);
}

}  // namespace aerolume::ui_loader
