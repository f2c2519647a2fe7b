/*
 * Chooses the dialog display from the environment and hands message boxes and the configuration
 * window to the dialog module. The module is loaded only once a display is known, and each failure
 * ends in nothing or false plus one line on standard error.
 */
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
  // Reported once per process, because LoadUiModule keeps its first result and would give the same
  // reason on every call.
  static bool told = false;
  if (module == nullptr && !told) {
    std::cerr << "aerolume: cannot show dialogs: " << whyNot << '\n' << std::flush;
    told = true;
  }
  return module;
}

}  // namespace

std::string DialogDisplay(const platform::Environment& environment) {
  // $DISPLAY wins when set: with ":0" and "wayland-0" the result is ":0", and with an empty
  // DISPLAY it is "wayland-0".
  return environment.display.empty() ? environment.waylandDisplay : environment.display;
}

platform::ShowDialog DialogBoxes(const platform::Environment& environment) {
  // The display is chosen once, when the callback is made, and copied into it, so later changes to
  // the environment are not seen.
  return [display = DialogDisplay(environment)](
             const std::string& caption, const std::string& text, platform::Buttons buttons,
             platform::Icon icon) -> std::optional<platform::Answer> {
    // Checked before ModuleForBoxes, so without a display the module is never loaded.
    if (display.empty()) return std::nullopt;
    const UiModule* module = ModuleForBoxes();
    platform::Answer answer = platform::Answer::Ok;
    if (module && module->showMessageBox(display.c_str(), caption.c_str(), text.c_str(), buttons,
                                         icon, &answer))
      return answer;
    return std::nullopt;
  };
}

bool RunConfigureWindow(const platform::Environment& environment,
                        const configui::ConfigureServices& services) {
  const std::string display = DialogDisplay(environment);
  if (display.empty()) {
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
  return module->runConfigureWindow(display.c_str(), services);
}

}  // namespace aerolume::ui_loader
