/*
 * Opens the dialog module with dlopen and admits it only after its identity string matches this
 * build's and both other entries are found. LoadUiModule builds the candidate paths from the
 * program's own path once per process and keeps the module, or the reason it failed, for every
 * later call.
 */
#include "ui_loader/ui_module.h"

#include <dlfcn.h>

#include <system_error>

namespace aerolume::ui_loader {
namespace {

template <typename Entry>
Entry* FindEntry(void* handle, const char* name) {
  // dlsym yields null when no such name is exported, which the callers treat as a missing entry.
  return reinterpret_cast<Entry*>(dlsym(handle, name));
}

}  // namespace

std::optional<UiModule> LoadUiModuleFile(const std::filesystem::path& file, std::string& whyNot) {
  // Every symbol the module needs is bound now: a missing toolkit library is an error here, with
  // its name, instead of a crash at the first call.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    // The fallback covers dlerror returning no message.
    whyNot = error ? error : file.string() + ": cannot be loaded";
    return std::nullopt;
  }
  auto* identity = FindEntry<UiIdentityEntry>(handle, kUiIdentityEntryName);
  if (identity == nullptr) {
    whyNot = file.string() + " is not a dialog module of Aerolume";
    return std::nullopt;
  }
  // Only the identity may be asked of a module of another build: its other entries may take
  // other types.
  if (const std::string theirs = identity(); theirs != UiModuleIdentity()) {
    whyNot = file.string() + " belongs to another build of Aerolume (it is \"" + theirs +
             "\", this program needs \"" + UiModuleIdentity() + "\")";
    return std::nullopt;
  }
  const UiModule module{FindEntry<ShowMessageBoxEntry>(handle, kShowMessageBoxEntryName),
                        FindEntry<RunConfigureWindowEntry>(handle, kRunConfigureWindowEntryName)};
  if (module.showMessageBox == nullptr || module.runConfigureWindow == nullptr) {
    whyNot = file.string() + " lacks the entry " +
             (module.showMessageBox == nullptr ? kShowMessageBoxEntryName
                                               : kRunConfigureWindowEntryName);
    return std::nullopt;
  }
  return module;
}

const UiModule* LoadUiModule(std::string& whyNot) {
  static std::string failure;
  // This local static is initialised once, on the first call, even with concurrent callers, and
  // failure is only filled while it runs.
  static const std::optional<UiModule> module = []() -> std::optional<UiModule> {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
      failure = "the program's own path is unknown (/proc/self/exe: " + error.message() + ")";
      return std::nullopt;
    }
    const std::vector<std::filesystem::path> candidates = UiModuleCandidates(program);
    for (const std::filesystem::path& file : candidates) {
      // Only the first existing candidate is loaded; if it fails, its reason stands and the later
      // candidates are not tried.
      if (std::filesystem::exists(file, error)) return LoadUiModuleFile(file, failure);
    }
    failure = std::string("no ") + kUiModuleFileName + " beside " + program.string() + " or in " +
              candidates.back().parent_path().string();
    return std::nullopt;
  }();
  if (!module) whyNot = failure;
  return module ? &*module : nullptr;
}

}  // namespace aerolume::ui_loader
