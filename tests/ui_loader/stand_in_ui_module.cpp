// Stand-ins for the dialog module, built as shared objects of their own to be refused by the
// loader: one of another build (another identity, every entry), one of this build that lacks the
// configuration window's entry.
#include "ui_loader/ui_module.h"
#include "ui_loader/ui_module_build.h"

#define STAND_IN_ENTRY extern "C" __attribute__((visibility("default")))

STAND_IN_ENTRY const char* aerolume_ui_identity() noexcept {
#ifdef OTHER_BUILD
  return "aerolume-ui 0.9 0123456789abcdef";
#else
  return aerolume::ui_loader::kUiModuleBuildIdentity;
#endif
}

STAND_IN_ENTRY bool aerolume_ui_show_message_box(const char*, const char*, const char*,
                                                 aerolume::platform::Buttons,
                                                 aerolume::platform::Icon,
                                                 aerolume::platform::Answer*) noexcept {
  return false;
}

#ifdef OTHER_BUILD
STAND_IN_ENTRY bool aerolume_ui_run_configure_window(
    const char*, const aerolume::configui::ConfigureServices&) noexcept {
  return false;
}
#endif
