/*
 * Gives this build's module identity and the two places, in the order they are tried, where the
 * module is looked for relative to the program.
 */
#include "ui_loader/ui_module.h"

#include "ui_loader/ui_module_build.h"

namespace aerolume::ui_loader {

const char* UiModuleIdentity() { return kUiModuleBuildIdentity; }

std::vector<std::filesystem::path> UiModuleCandidates(const std::filesystem::path& program) {
  const std::filesystem::path folder = program.parent_path();
  return {folder / kUiModuleFileName,
          (folder / kUiModuleFromProgramFolder).lexically_normal() / kUiModuleFileName};
}

}  // namespace aerolume::ui_loader
