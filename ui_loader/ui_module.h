// The dialog module, aerolume-ui.so: everything made with the dialog toolkit (wxWidgets on GTK 3)
// lives there, the real message boxes, the toolkit's one-time set-up and the configuration window.
// The program loads it with dlopen the first time a dialog is really shown or the configuration
// window opens, so that the saver modes neither link nor start the toolkit when no box appears.
// The loading sits above the libraries whose types cross the seam (platform/ up to configui/), so
// that none of them depends on the module; dialogs.h is what the program calls.
//
// The seam is the three entry points below, exported with C linkage under these names. The types
// they pass are the program's own, so the module must come from the same build: it is refused,
// with the reason, unless its identity (the version and a digest of every header whose types
// cross the seam, fixed when the build is configured) is the program's.
//
// The module lies beside the program in the build tree and in a folder of the library folder
// (AEROLUME_UI_MODULE_INSTALL_DIR) when installed; both are found from the program's own path
// (/proc/self/exe), so an install under any prefix or DESTDIR finds its own module.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/message_boxes.h"

namespace aerolume::configui {
struct ConfigureServices;
}

namespace aerolume::ui_loader {

inline constexpr const char* kUiModuleFileName = "aerolume-ui.so";

// "aerolume_ui_identity": the module's identity, checked before any other entry is looked up.
using UiIdentityEntry = const char*() noexcept;
inline constexpr const char* kUiIdentityEntryName = "aerolume_ui_identity";
// "aerolume_ui_show_message_box": shows a real box on the display named (DialogDisplay in
// dialogs.h) and sets *answer; false, with nothing shown, when the toolkit cannot come up there.
using ShowMessageBoxEntry = bool(const char* display, const char* caption, const char* text,
                                 platform::Buttons buttons, platform::Icon icon,
                                 platform::Answer* answer) noexcept;
inline constexpr const char* kShowMessageBoxEntryName = "aerolume_ui_show_message_box";
// "aerolume_ui_run_configure_window": runs the configuration window modally on the display named;
// false, after one line on standard error, when it cannot open.
using RunConfigureWindowEntry = bool(const char* display,
                                     const configui::ConfigureServices& services) noexcept;
inline constexpr const char* kRunConfigureWindowEntryName = "aerolume_ui_run_configure_window";

// A loaded and checked module.
struct UiModule {
  ShowMessageBoxEntry* showMessageBox;
  RunConfigureWindowEntry* runConfigureWindow;
};

// The identity this program asks of its module.
const char* UiModuleIdentity();

// Where the module of the program at that path may lie, in the order they are tried: beside it
// (the build tree), then the installed place relative to it.
std::vector<std::filesystem::path> UiModuleCandidates(const std::filesystem::path& program);

// Loads that file and checks its identity and entries; nothing, with the reason in whyNot, when it
// is missing, no shared object, not a dialog module, one of another build, or lacks an entry. A
// loaded file stays loaded: the toolkit's libraries cannot be unloaded safely.
std::optional<UiModule> LoadUiModuleFile(const std::filesystem::path& file, std::string& whyNot);

// The running program's module, loaded on the first call; null, with the reason in whyNot, when it
// cannot be loaded (the same reason on every call).
const UiModule* LoadUiModule(std::string& whyNot);

}  // namespace aerolume::ui_loader
