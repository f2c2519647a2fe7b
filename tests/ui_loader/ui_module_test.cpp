// Loading the dialog module: where it is looked for, the real module accepted, and every kind of
// wrong file refused with a reason that names it instead of a crash.
#include "ui_loader/ui_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ui_loader/ui_module_build.h"

namespace aerolume::ui_loader {
namespace {

namespace fs = std::filesystem;

TEST(UiModuleCandidates, BesideTheProgramFirstThenTheInstalledFolderRelativeToIt) {
  const std::vector<fs::path> candidates = UiModuleCandidates("/opt/sky/bin/aerolume");
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], "/opt/sky/bin/aerolume-ui.so");
  EXPECT_EQ(candidates[1],
            (fs::path("/opt/sky/bin") / kUiModuleFromProgramFolder).lexically_normal() /
                "aerolume-ui.so");
  // Whatever the prefix, the installed module is found under it, never at a path fixed at build
  // time.
  EXPECT_EQ(
      UiModuleCandidates("/tmp/stage/usr/bin/aerolume")[1].string().rfind("/tmp/stage/usr/", 0), 0u)
      << UiModuleCandidates("/tmp/stage/usr/bin/aerolume")[1];
}

TEST(LoadUiModuleFile, TheModuleOfThisBuildIsAcceptedWithBothEntries) {
  std::string whyNot;
  const std::optional<UiModule> module = LoadUiModuleFile(AEROLUME_UI_MODULE, whyNot);
  ASSERT_TRUE(module) << whyNot;
  EXPECT_NE(module->showMessageBox, nullptr);
  EXPECT_NE(module->runConfigureWindow, nullptr);
}

TEST(LoadUiModuleFile, WrongFilesAreRefusedWithAReasonThatNamesThem) {
  const fs::path scratch =
      fs::temp_directory_path() / ("aerolume-ui-module-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  std::ofstream(scratch / "text.so") << "not a shared object\n";
  struct Case {
    fs::path file;
    std::vector<std::string> reasonHolds;
  } cases[] = {
      {scratch / "missing.so", {"missing.so", "No such file"}},
      {scratch / "text.so", {"text.so"}},
      // A shared object, but none of ours: the C library's maths.
      {"libm.so.6", {"libm.so.6", "is not a dialog module of Aerolume"}},
      {OTHER_BUILD_MODULE,
       {OTHER_BUILD_MODULE, "belongs to another build", "aerolume-ui 0.9 0123456789abcdef",
        kUiModuleBuildIdentity}},
      {MODULE_WITHOUT_ENTRY,
       {MODULE_WITHOUT_ENTRY, "lacks the entry aerolume_ui_run_configure_window"}},
  };
  for (const Case& c : cases) {
    std::string whyNot;
    EXPECT_FALSE(LoadUiModuleFile(c.file, whyNot)) << c.file;
    for (const std::string& part : c.reasonHolds) {
      EXPECT_NE(whyNot.find(part), std::string::npos)
          << c.file << ": \"" << whyNot << "\" lacks \"" << part << '"';
    }
  }
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace aerolume::ui_loader
