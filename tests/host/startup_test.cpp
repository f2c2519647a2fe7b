// Start-up: the data folder, the first read of the options, and the mode dispatch with the
// saver-running flag switched on and off around every mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/data_folder.h"
#include "host/screensaver_app.h"
#include "host/test_screensaver.h"
#include "platform/environment.h"
#include "platform/fakes/fake_key_store.h"
#include "platform/fakes/fake_system_services.h"
#include "platform/fakes/fake_window_system.h"
#include "platform/fakes/recording_message_boxes.h"
#include "platform/file_names.h"

namespace fs = std::filesystem;
using namespace aerolume;
using platform::WindowHandle;

namespace {

// Text the table expects whenever the machine hive has no Dir: alone in "userOnly", and first in
// "none".
const char* const kMachineBox =
    "HKEY_LOCAL_MACHINE Registry not found! Please reinstall Aerolume Screen Saver";
// Expected only when neither hive has a Dir. The data folder then keeps whatever it held before.
const char* const kBothBox = "Registry not found! Please reinstall Aerolume Screen Saver";

// text with each '|' the system's path separator ('/' on Linux, '\' on Windows).
std::string Separated(std::string text) {
  // Expected paths are written with '|' so that one table serves both systems. For example,
  // "/opt/a|data|" becomes "/opt/a/data/" on Linux.
  std::replace(text.begin(), text.end(), '|', platform::kPathSeparator);
  return text;
}

// machine and user are the Dir each hive returns, with nullopt for a missing key. boxes lists the
// texts expected, in the order shown.
struct KeyCase {
  const char* name;
  std::optional<std::string> machine, user;
  std::vector<std::string> boxes;
  std::string dataFolder;  // '|' for each separator the program adds
};

class FindDataFolderTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FindDataFolderTable, ShowsTheRegistryBoxesAndSetsTheFolder) {
  const KeyCase& c = GetParam();
  platform::FakeKeyStore keys;
  keys.localMachineDir = c.machine;
  keys.currentUserDir = c.user;
  platform::RecordingMessageBoxes boxes;
  // Starts as a non-empty value so that the "none" case can show the folder is left untouched when
  // no key is found.
  std::string dataFolder = "previous";
  host::FindDataFolder(keys, boxes, dataFolder);
  std::vector<std::string> texts;
  // Each box must be an Ok box captioned "Error". Only the texts are then compared with the table,
  // order included.
  for (const auto& shown : boxes.shown) {
    EXPECT_EQ(shown.caption, "Error");
    EXPECT_EQ(shown.buttons, platform::Buttons::Ok);
    texts.push_back(shown.text);
  }
  EXPECT_EQ(texts, c.boxes);
  EXPECT_EQ(dataFolder, Separated(c.dataFolder));
}

// "both" shows that the machine key wins over the user's. "trailingSlash" shows that a separator
// already at the end is not trimmed: "/opt/a/" gives "/opt/a//data/" on Linux. The lambda turns
// each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Keys, FindDataFolderTable,
    ::testing::Values(
        KeyCase{"none", std::nullopt, std::nullopt, {kMachineBox, kBothBox}, "previous"},
        KeyCase{"userOnly", std::nullopt, "/home/u/a", {kMachineBox}, "/home/u/a|data|"},
        KeyCase{
            "machineOnly", "/usr/share/aerolume", std::nullopt, {}, "/usr/share/aerolume|data|"},
        KeyCase{"both", "/opt/a", "/home/u/a", {}, "/opt/a|data|"},
        KeyCase{"trailingSlash", "/opt/a/", std::nullopt, {}, "/opt/a/|data|"}),
    [](const auto& info) { return info.param.name; });

// Records the hooks the framework calls, in order.
class HookRecorder final : public host::CScreensaverApp {
 public:
  using CScreensaverApp::CScreensaverApp;
  // The hook names in the order the framework calls them. DoConfigure's entry also records its
  // owner window.
  std::vector<std::string> calls;

 protected:
  // Returning 0 gives no window, so the saver mode stops right after this hook, as the "/s" case
  // expects.
  WindowHandle CreateSaverWindow() override {
    calls.push_back("CreateSaverWindow");
    return 0;
  }
  void OnSaverFrame() override { calls.push_back("OnSaverFrame"); }
  void OnSaverEnd() override { calls.push_back("OnSaverEnd"); }
  void OnSaverResume() override { calls.push_back("OnSaverResume"); }
  // configureOwner_ belongs to the base class. It is 0 for an empty command line and 1234 for
  // "/c:1234".
  void DoConfigure() override {
    calls.push_back("DoConfigure owner=" + std::to_string(configureOwner_));
  }
  WindowHandle CreatePreviewWindow(WindowHandle) override {
    calls.push_back("CreatePreviewWindow");
    return 0;
  }
  void OnPreviewFrame() override { calls.push_back("OnPreviewFrame"); }
  void OnPreviewEnd() override { calls.push_back("OnPreviewEnd"); }
  void OnPreviewResume() override { calls.push_back("OnPreviewResume"); }
  std::string GetMakerName() override { return "Brightfold"; }
  WindowHandle CreateHackWindow(WindowHandle) override {
    calls.push_back("CreateHackWindow");
    return 0;
  }
  // No case reaches a frame, since each window hook returns 0 and no expected list holds a frame
  // hook.
  std::int64_t MillisecondsUntilFrameDue() override { return 0; }
};

// testWindowsDestroyed counts the windows the fake window system records as destroyed.
struct DispatchCase {
  const char* commandLine;
  std::vector<std::string> hooks;
  std::size_t testWindowsDestroyed;
};

class DispatchTable : public ::testing::TestWithParam<DispatchCase> {};

// Every mode, including those that return early, must give exactly one flag call of true and then
// one of false, and InitInstance must return false.
TEST_P(DispatchTable, RunsTheModeBetweenTheFlagCallsAndReturnsFalse) {
  const DispatchCase& c = GetParam();
  platform::FakeKeyStore keys;
  platform::RecordingMessageBoxes boxes;
  platform::FakeSystemServices system;
  platform::FakeWindowSystem windows;
  const platform::Environment environment;
  HookRecorder app({keys, boxes, system, windows, environment});
  EXPECT_FALSE(app.InitInstance(c.commandLine));
  EXPECT_EQ(app.calls, c.hooks) << c.commandLine;
  EXPECT_EQ(system.runningFlagCalls, (std::vector<bool>{true, false})) << c.commandLine;
  EXPECT_EQ(windows.destroyed.size(), c.testWindowsDestroyed);
}

// "/a -s" calls no saver hook, so the first switch picks the mode and the later "-s" is not run.
INSTANTIATE_TEST_SUITE_P(
    Modes, DispatchTable,
    ::testing::Values(DispatchCase{"", {"DoConfigure owner=0"}, 0},
                      // The Display settings' window owns the configuration window.
                      DispatchCase{"/c:1234", {"DoConfigure owner=1234"}, 0},
                      // No window: RunSaver returns at once, without its own flag or end hook.
                      DispatchCase{"/s", {"CreateSaverWindow"}, 0}, DispatchCase{"/a -s", {}, 0},
                      // A handle that is no window: the preview returns before any hook.
                      DispatchCase{"/p 1234", {}, 0}, DispatchCase{"/p", {}, 0},
                      // The test window is made, offered to the preview hook and destroyed after.
                      DispatchCase{"/testpreview", {"CreatePreviewWindow"}, 1}));

// First a direct call with no entry registered, which must show nothing. Then "/a" with the entry
// in place must reach it exactly once.
TEST(ChangePassword, CallsThePasswordLibraryOnlyWhenItExists) {
  platform::FakeKeyStore keys;
  platform::RecordingMessageBoxes boxes;
  platform::FakeSystemServices system;
  platform::FakeWindowSystem windows;
  const platform::Environment environment;
  HookRecorder app({keys, boxes, system, windows, environment});
  app.ChangePassword();  // nothing found: silently nothing

  int calls = 0;
  // The lambda counts its calls and returns the new count.
  system.passwordEntries["MPR.DLL!PwdChangePasswordA"] = [&](WindowHandle) { return ++calls; };
  EXPECT_FALSE(app.InitInstance("/a"));
  EXPECT_EQ(calls, 1);
  // Neither the call without the entry nor the run with it may show a box.
  EXPECT_TRUE(boxes.shown.empty());
}

// Gives each test a scratch folder holding a "data" subfolder, so that a key can point at it and
// an options file can be placed where the search leads.
class ApplicationStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent runs from sharing the folder.
    dir_ = fs::temp_directory_path() / ("aerolume-startup-" + std::to_string(::getpid()));
    // Clears any leftovers from an earlier run before the folder is made afresh.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  platform::FakeKeyStore keys_;
  platform::RecordingMessageBoxes boxes_;
  platform::FakeSystemServices system_;
  platform::FakeWindowSystem windows_;
  const platform::Environment environment_{};
};

// Only the user key is set, so the machine box comes first. The options read then fails, and its
// box is captioned with the file's full path.
TEST_F(ApplicationStartup, FindsTheFolderThenReportsAMissingOptionsFileWithItsFullPath) {
  keys_.currentUserDir = dir_.string();
  // The constructor itself finds the folder and reads the options, so the boxes are checked right
  // after construction.
  host::CTestScreensaver app({keys_, boxes_, system_, windows_, environment_});
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[0].text, kMachineBox);
  // The found folder already ends in a separator and another is added before the file name, so the
  // path holds "data//options.xml" on Linux.
  EXPECT_EQ(boxes_.shown[1].caption, dir_.string() + Separated("|data||options.xml"));
  EXPECT_EQ(boxes_.shown[1].text, "Error opening file for reading");
  EXPECT_EQ(app.Folders().data, dir_.string() + Separated("|data|"));
  // The failed read leaves the default of 1 in place.
  EXPECT_EQ(app.Options().SleepEnabled, 1) << "defaults stay in force";
}

// With the machine key set there is no registry box, and a readable file shows no box at all.
TEST_F(ApplicationStartup, ReadsTheOptionsFileOfTheFoundFolderSilently) {
  keys_.localMachineDir = dir_.string();
  // Written before the application is built, because its constructor reads the file.
  std::ofstream(dir_ / "data" / "options.xml")
      << "<?xml version=\"1.0\" ?>\n<OPTIONS>\n    <RunCount v=\"32\" />\n</OPTIONS>\n";
  host::CTestScreensaver app({keys_, boxes_, system_, windows_, environment_});
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_EQ(app.Options().RunCount, 32);
}

}  // namespace
