// Each user's own copies of "options.xml" and "defaultScenario.xml", on real files and folders.
// Steps that need a folder or file this user may not write run without root's rights (see
// without_root.h); they check what happened inside the step, and the test checks the files after.
#include "settings/settings_location.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/fakes/recording_message_boxes.h"
#include "settings/options_file.h"
#include "settings/scenario_list.h"
#include "tests/settings/temp_folder.h"
#include "tests/settings/without_root.h"

namespace aerolume::settings {
namespace {

using testing::Listing;
using testing::ReadText;
using testing::WriteText;

constexpr char kSharedOptions[] =
    "<?xml version=\"1.0\" ?>\n<OPTIONS><RunCount v=\"3\"/></OPTIONS>\n";
constexpr char kSharedList[] =
    "<?xml version=\"1.0\" ?>\n<SCENARIO><Scenes><Scene path=\"dawn\" enabled=\"1\"/>"
    "<Scene path=\"dusk\" enabled=\"1\"/></Scenes></SCENARIO>\n";

// The options file as saved for a record that differs from the defaults only in RunCount.
std::string OptionsFileWithRunCount(int runCount) {
  return "<?xml version=\"1.0\" ?>\n<OPTIONS>\n    <KeepAspect_1_6 v=\"0\" />\n"
         "    <SoundsEnabled v=\"0\" />\n    <DoNotUseAccumBuffer v=\"0\" />\n"
         "    <SleepEnabled v=\"1\" />\n    <IgnoreMouseMove v=\"0\" />\n    <RunCount v=\"" +
         std::to_string(runCount) +
         "\" />\n    <xSpeed v=\"50\" />\n    <zSpeed v=\"50\" />\n"
         "    <changeSkyAtStartUp v=\"1\" />\n    <changeSkyDuring v=\"1\" />\n"
         "    <changeFrequency v=\"5\" />\n    <Date Day=\"0\" Month=\"0\" />\n</OPTIONS>\n";
}

// The shared list as saved with the first sky switched off.
constexpr char kListWithDawnOff[] =
    "<?xml version=\"1.0\" ?>\n<SCENARIO>\n    <Scenes>\n"
    "        <Scene path=\"dawn\" enabled=\"0\" />\n        <Scene path=\"dusk\" enabled=\"1\" />\n"
    "    </Scenes>\n</SCENARIO>\n";

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

class UserCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteText(folder.PathOf("options.xml"), kSharedOptions);
    WriteText(folder.PathOf("defaultScenario.xml"), kSharedList);
  }

  std::string UserFolder() const { return folder.UserFolder(); }
  void WriteUserCopy(const std::string& fileName, const std::string& text) const {
    std::filesystem::create_directories(UserFolder());
    WriteText(folder.UserPathOf(fileName), text);
  }
  // Lets a user without root's rights into the scratch folder and the user's folder; the data
  // folder gets dataMode.
  void OpenToEveryone(mode_t dataMode) const {
    ASSERT_EQ(::chmod(folder.Root().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(folder.DataDir().c_str(), dataMode), 0);
    if (std::filesystem::exists(UserFolder())) {
      ASSERT_EQ(::chmod(folder.ConfigHome().c_str(), 0777), 0);
      ASSERT_EQ(::chmod(UserFolder().c_str(), 0777), 0);
    }
  }
  // The data folder's files are still exactly as installed.
  void ExpectSharedFilesUntouched() const {
    EXPECT_EQ(ReadText(folder.PathOf("options.xml")), kSharedOptions);
    EXPECT_EQ(ReadText(folder.PathOf("defaultScenario.xml")), kSharedList);
    EXPECT_EQ(Listing(folder.DataDir()), "defaultScenario.xml\noptions.xml\n");
  }

  bool LoadOptionsInto(SaverOptions& options) {
    return LoadOptions(options, folder.Folders(), "options.xml", boxes);
  }
  bool LoadList(ScenarioList& list) {
    return list.Load(folder.Folders(), "defaultScenario.xml", boxes);
  }

  // What the saver does at each full-screen start, and what OK does with the sky list.
  bool CountARunAndSwitchOffTheFirstSky() {
    SaverOptions options;
    ScenarioList list;
    if (!LoadOptionsInto(options) || !LoadList(list) || list.SkyCount() != 2) return false;
    ++options.RunCount;
    list.SetSkyEnabled(0, 0);
    return SaveOptions(options, folder.Folders(), "options.xml") &&
           list.Save(folder.Folders(), "defaultScenario.xml");
  }

  testing::TempFolder folder;
  platform::RecordingMessageBoxes boxes;
};

TEST_F(UserCopyTest, DataFolderIsReadAndWrittenUntilTheUserHasACopy) {
  ASSERT_TRUE(CountARunAndSwitchOffTheFirstSky());
  EXPECT_EQ(ReadText(folder.PathOf("options.xml")), OptionsFileWithRunCount(4));
  EXPECT_EQ(ReadText(folder.PathOf("defaultScenario.xml")), kListWithDawnOff);
  EXPECT_FALSE(std::filesystem::exists(folder.ConfigHome()));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(UserCopyTest, AUsersCopyIsReadAndWrittenInsteadOfTheDataFolders) {
  WriteUserCopy("options.xml", "<OPTIONS><RunCount v=\"7\"/></OPTIONS>");
  WriteUserCopy("defaultScenario.xml", kSharedList);
  ASSERT_TRUE(CountARunAndSwitchOffTheFirstSky());
  EXPECT_EQ(ReadText(folder.UserPathOf("options.xml")), OptionsFileWithRunCount(8));
  EXPECT_EQ(ReadText(folder.UserPathOf("defaultScenario.xml")), kListWithDawnOff);
  ExpectSharedFilesUntouched();
  EXPECT_TRUE(boxes.shown.empty());
}

// A machine-wide installation: the data folder may not be written. The first save makes the
// user's copies (folder included); from then on each user counts runs and keeps skies on their own.
TEST_F(UserCopyTest, ReadOnlyDataFolderMakesTheUsersCopies) {
  OpenToEveryone(0555);
  const std::optional<bool> saved = testing::RunWithoutRoot([this] {
    return CountARunAndSwitchOffTheFirstSky() && CountARunAndSwitchOffTheFirstSky() &&
           boxes.shown.empty();
  });
  if (!saved) GTEST_SKIP() << "could not give up root to make the data folder read-only";
  EXPECT_TRUE(*saved);
  ExpectSharedFilesUntouched();
  EXPECT_EQ(ReadText(folder.UserPathOf("options.xml")), OptionsFileWithRunCount(5));
  EXPECT_EQ(ReadText(folder.UserPathOf("defaultScenario.xml")), kListWithDawnOff);
  EXPECT_EQ(ModeOf(folder.ConfigHome()), 0700u);
  EXPECT_EQ(ModeOf(UserFolder()), 0700u);
  EXPECT_EQ(Listing(UserFolder()), "defaultScenario.xml\noptions.xml\n");
}

// Replacing works through the folder, so a file made read-only in a writable folder must not be
// replaced behind its owner's back.
TEST_F(UserCopyTest, ReadOnlyDataFileInAWritableFolderMakesTheUsersCopy) {
  OpenToEveryone(0777);
  ASSERT_EQ(::chmod(folder.PathOf("options.xml").c_str(), 0444), 0);
  ASSERT_EQ(::chmod(folder.PathOf("defaultScenario.xml").c_str(), 0444), 0);
  const std::optional<bool> saved =
      testing::RunWithoutRoot([this] { return CountARunAndSwitchOffTheFirstSky(); });
  if (!saved) GTEST_SKIP() << "could not give up root to make the files read-only";
  EXPECT_TRUE(*saved);
  ExpectSharedFilesUntouched();
  EXPECT_EQ(ModeOf(folder.PathOf("options.xml")), 0444u);
  EXPECT_EQ(ReadText(folder.UserPathOf("options.xml")), OptionsFileWithRunCount(4));
  EXPECT_EQ(ReadText(folder.UserPathOf("defaultScenario.xml")), kListWithDawnOff);
}

// A user's copy made read-only stays as it is; the save says why it failed.
TEST_F(UserCopyTest, ReadOnlyUsersCopyIsNotReplaced) {
  const std::string mine = "<OPTIONS><RunCount v=\"7\"/></OPTIONS>";
  WriteUserCopy("options.xml", mine);
  OpenToEveryone(0777);
  ASSERT_EQ(::chmod(folder.UserPathOf("options.xml").c_str(), 0444), 0);
  const std::optional<bool> asExpected = testing::RunWithoutRoot([this] {
    SaveError error;
    return !SaveOptions(SaverOptions{}, folder.Folders(), "options.xml", &error) &&
           error.path == folder.UserPathOf("options.xml") && error.reason == "Permission denied";
  });
  if (!asExpected) GTEST_SKIP() << "could not give up root to make the copy read-only";
  EXPECT_TRUE(*asExpected);
  EXPECT_EQ(ReadText(folder.UserPathOf("options.xml")), mine);
  EXPECT_EQ(Listing(UserFolder()), "options.xml\n");
  ExpectSharedFilesUntouched();
}

// A copy that is there but cannot be read is reported with its own path; the data folder's file is
// not read in its place, and the sky list writes nothing.
TEST_F(UserCopyTest, UnreadableUsersCopyIsReportedWithItsPath) {
  const struct {
    const char* name;
    const char* chmodPath;  // relative to the user's folder; "" is the folder itself
    mode_t mode;
  } cases[] = {{"file", "options.xml", 0}, {"folder", "", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteUserCopy("options.xml", "<OPTIONS><RunCount v=\"7\"/></OPTIONS>");
    WriteUserCopy("defaultScenario.xml", kSharedList);
    OpenToEveryone(0755);
    const std::string target = UserFolder() + (c.chmodPath[0] ? "/" : "") + c.chmodPath;
    ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);

    const std::optional<bool> asExpected = testing::RunWithoutRoot([this, &c] {
      SaverOptions options;
      ScenarioList list;
      const bool optionsRead = LoadOptionsInto(options);
      const bool listRead = LoadList(list);
      const std::string optionsPath = folder.UserPathOf("options.xml");
      const std::string listPath = folder.UserPathOf("defaultScenario.xml");
      const bool listReadable = c.chmodPath[0] != '\0';
      return !optionsRead && options.RunCount == 0 && listRead == listReadable &&
             !boxes.shown.empty() && boxes.shown[0].caption == optionsPath &&
             boxes.shown[0].text == "Error opening file for reading" &&
             (listReadable || (boxes.shown.size() == 2 && boxes.shown[1].caption == listPath &&
                               !list.Save(folder.Folders(), "defaultScenario.xml")));
    });
    ASSERT_EQ(::chmod(target.c_str(), 0755), 0);
    if (!asExpected) GTEST_SKIP() << "could not give up root to make the copy unreadable";
    EXPECT_TRUE(*asExpected);
    ExpectSharedFilesUntouched();
    EXPECT_EQ(ReadText(folder.UserPathOf("defaultScenario.xml")), kSharedList);
  }
}

TEST_F(UserCopyTest, BrokenUsersCopyIsReportedWithItsPath) {
  const std::string brokenOptions = "<OPTIONS><RunCount v=\"7\"";
  const std::string brokenList = "<SCENARIO><Scenes><Scene path=\"mine\"/>";
  WriteUserCopy("options.xml", brokenOptions);
  WriteUserCopy("defaultScenario.xml", brokenList);

  SaverOptions options;
  ScenarioList list;
  EXPECT_FALSE(LoadOptionsInto(options));
  EXPECT_EQ(options.RunCount, 0);  // not the data folder's 3
  EXPECT_FALSE(LoadList(list));
  EXPECT_EQ(list.SkyCount(), 0);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].caption, folder.UserPathOf("options.xml"));
  EXPECT_EQ(boxes.shown[1].caption, folder.UserPathOf("defaultScenario.xml"));
  EXPECT_EQ(boxes.shown[1].text, "Error opening file for reading");

  // The list never replaces what it could not read; the options are written as the record holds
  // them, into the user's copy, as a broken options file always has been.
  SaveError error;
  EXPECT_FALSE(list.Save(folder.Folders(), "defaultScenario.xml", &error));
  EXPECT_EQ(error.path, folder.UserPathOf("defaultScenario.xml"));
  EXPECT_EQ(ReadText(folder.UserPathOf("defaultScenario.xml")), brokenList);
  ++options.RunCount;
  ASSERT_TRUE(SaveOptions(options, folder.Folders(), "options.xml"));
  EXPECT_EQ(ReadText(folder.UserPathOf("options.xml")), OptionsFileWithRunCount(1));
  ExpectSharedFilesUntouched();
}

// When neither the data folder nor the user's folder can be written, the save says which file was
// tried last and why, for the configuration window's box.
TEST_F(UserCopyTest, UsersFolderThatCannotBeMade) {
  const struct {
    const char* name;
    std::string configHome;
    const char* reason;
  } cases[] = {
      {"below a file", folder.Root() + "/file/config", "Not a directory"},
      {"in a folder that may not be written", folder.Root() + "/locked/config",
       "Permission denied"},
  };
  WriteText(folder.Root() + "/file", "");
  std::filesystem::create_directory(folder.Root() + "/locked");
  ASSERT_EQ(::chmod((folder.Root() + "/locked").c_str(), 0555), 0);
  OpenToEveryone(0555);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SettingsFolders folders{folder.DataFolder(), c.configHome + "/aerolume"};
    const std::optional<bool> asExpected = testing::RunWithoutRoot([&c, &folders, this] {
      SaveError optionsError, listError;
      ScenarioList list;
      return !SaveOptions(SaverOptions{}, folders, "options.xml", &optionsError) &&
             optionsError.path == c.configHome + "/aerolume/options.xml" &&
             optionsError.reason == c.reason && LoadList(list) &&
             !list.Save(folders, "defaultScenario.xml", &listError) &&
             listError.path == c.configHome + "/aerolume/defaultScenario.xml" &&
             listError.reason == c.reason;
    });
    if (!asExpected) GTEST_SKIP() << "could not give up root to make the folders read-only";
    EXPECT_TRUE(*asExpected);
    EXPECT_FALSE(std::filesystem::exists(c.configHome));
  }
  ExpectSharedFilesUntouched();
}

// Without any home to put a copy in, a read-only data folder is reported as such.
TEST_F(UserCopyTest, NoHomeMeansNoUsersCopy) {
  OpenToEveryone(0555);
  const std::optional<bool> asExpected = testing::RunWithoutRoot([this] {
    SaveError error;
    return !SaveOptions(SaverOptions{}, SettingsFolders{folder.DataFolder()}, "options.xml",
                        &error) &&
           error.path == folder.DataFolder() + "/options.xml" &&
           error.reason == "Permission denied";
  });
  if (!asExpected) GTEST_SKIP() << "could not give up root to make the data folder read-only";
  EXPECT_TRUE(*asExpected);
  ExpectSharedFilesUntouched();
}

// With no installation found the data folder is empty; its file name alone would be a file at the
// root of the file system, which root could write. The save goes to the user's copy instead.
TEST_F(UserCopyTest, UnknownDataFolderWritesOnlyTheUsersCopy) {
  const bool strayBefore = std::filesystem::exists("/options.xml");
  SaveError error;
  SaverOptions options;
  options.RunCount = 7;
  const bool saved = SaveOptions(options, {"", folder.UserFolder()}, "options.xml", &error);
  const bool strayAfter = std::filesystem::exists("/options.xml");
  if (strayAfter && !strayBefore) std::filesystem::remove("/options.xml");
  EXPECT_TRUE(saved) << error.path << ": " << error.reason;
  EXPECT_FALSE(strayAfter && !strayBefore) << "wrote /options.xml";
  EXPECT_EQ(ReadText(folder.UserPathOf("options.xml")), OptionsFileWithRunCount(7));
  ExpectSharedFilesUntouched();

  EXPECT_FALSE(SaveOptions(options, SettingsFolders{}, "options.xml", &error));
  EXPECT_EQ(error.reason, "the data folder is not known");
  const bool strayAtEnd = std::filesystem::exists("/options.xml");
  if (strayAtEnd && !strayBefore) std::filesystem::remove("/options.xml");
  EXPECT_FALSE(strayAtEnd && !strayBefore) << "wrote /options.xml";
}

}  // namespace
}  // namespace aerolume::settings
