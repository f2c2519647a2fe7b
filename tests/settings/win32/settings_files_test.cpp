// The Windows side of the settings files: wide-character names, replacement by moving a flushed
// file over the old one, and the user's copy in %APPDATA%\Aerolume when the data folder's file may
// not be written.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "platform/environment.h"
#include "platform/fakes/recording_message_boxes.h"
#include "platform/user_settings_folder.h"
#include "platform/win32/wide_text.h"
#include "settings/file_access.h"
#include "settings/options_file.h"
#include "settings/replace_file.h"
#include "settings/settings_location.h"
#include "settings/xml_document.h"
#include "tests/settings/temp_folder.h"

namespace aerolume::settings {
namespace {

namespace fs = std::filesystem;
using platform::Widen;
using testing::TempFolder;

// The names in a folder, sorted, one a line (as UTF-8).
std::string Listing(const std::wstring& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(platform::Narrow(entry.path().filename().wstring()));
  }
  std::string listing;
  for (const std::string& name : names) listing += name + '\n';
  return listing;
}

// A scratch folder whose path holds a user name outside every ANSI code page's common part; the
// user's settings folder is the one %APPDATA% gives inside it.
class WindowsSettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = Widen(folder_.Root()) + L"\\Zo\u00eb \u00c5ngstr\u00f6m";
    fs::create_directories(home_ + L"\\data");
    platform::Environment environment;
    environment.appData = Home() + "\\AppData";
    folders_ = {DataFolder(), platform::UserSettingsFolder(environment)};
  }
  void TearDown() override {
    // Read-only files would stay behind.
    for (const auto& entry : fs::recursive_directory_iterator(home_)) {
      ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
  }

  std::string Home() const { return platform::Narrow(home_); }
  std::string DataFolder() const { return Home() + "\\data\\"; }
  static std::string Read(const std::string& path) {
    return ReadWholeFile(path).value_or("(missing)");
  }

  TempFolder folder_;
  std::wstring home_;
  SettingsFolders folders_;
};

TEST_F(WindowsSettingsFiles, ReplacesAFileUnderANameOutsideTheCodePage) {
  const std::string path = Home() + "\\data\\options.xml";
  ASSERT_TRUE(ReplaceFile(path, "first"));
  EXPECT_EQ(Read(path), "first");
  ASSERT_TRUE(ReplaceFile(path, "second, longer"));
  EXPECT_EQ(Read(path), "second, longer");
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(Listing(home_ + L"\\data"), "options.xml\n");
}

TEST_F(WindowsSettingsFiles, ReplacesThroughARelativePath) {
  const fs::path previous = fs::current_path();
  fs::current_path(home_);
  const bool replaced = ReplaceFile("data\\relative.xml", "content");
  fs::current_path(previous);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(Read(Home() + "\\data\\relative.xml"), "content");
}

TEST_F(WindowsSettingsFiles, NeverReplacesAReadOnlyFile) {
  const std::string path = Home() + "\\data\\options.xml";
  ASSERT_TRUE(ReplaceFile(path, "kept"));
  ASSERT_TRUE(::SetFileAttributesW(Widen(path).c_str(), FILE_ATTRIBUTE_READONLY));
  errno = 0;
  EXPECT_FALSE(MayReplace(path));
  EXPECT_EQ(errno, EACCES);
  EXPECT_FALSE(ReplaceFile(path, "lost"));
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(Read(path), "kept");
  EXPECT_EQ(Listing(home_ + L"\\data"), "options.xml\n");
}

TEST_F(WindowsSettingsFiles, AReadOnlyDataFileSendsTheSaveToTheUsersCopy) {
  const std::string installed = DataFolder() + "options.xml";
  ASSERT_TRUE(ReplaceFile(installed, "<OPTIONS />"));
  ASSERT_TRUE(::SetFileAttributesW(Widen(installed).c_str(), FILE_ATTRIBUTE_READONLY));

  SaverOptions options;
  options.RunCount = 7;
  ASSERT_TRUE(SaveOptions(options, folders_, "options.xml"));
  const std::string userCopy = Home() + "\\AppData\\Aerolume\\options.xml";
  EXPECT_EQ(Read(installed), "<OPTIONS />");
  EXPECT_NE(Read(userCopy).find("<RunCount v=\"7\" />"), std::string::npos) << Read(userCopy);

  // From now on the user's copy is the one read.
  EXPECT_EQ(SettingsPathToRead(folders_, "options.xml"), userCopy);
  platform::RecordingMessageBoxes boxes;
  SaverOptions loaded;
  ASSERT_TRUE(LoadOptions(loaded, folders_, "options.xml", boxes));
  EXPECT_EQ(loaded.RunCount, 7);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WindowsSettingsFiles, AWritableDataFileIsSharedAndNoCopyIsMade) {
  SaverOptions options;
  options.RunCount = 3;
  ASSERT_TRUE(SaveOptions(options, folders_, "options.xml"));
  EXPECT_NE(Read(DataFolder() + "options.xml").find("<RunCount v=\"3\" />"), std::string::npos);
  EXPECT_FALSE(IsThere(Home() + "\\AppData\\Aerolume"));
}

TEST_F(WindowsSettingsFiles, ReadsOnlyRegularFiles) {
  EXPECT_FALSE(ReadWholeFile(Home() + "\\data").has_value());
  EXPECT_FALSE(ReadWholeFile(Home() + "\\data\\missing.xml").has_value());
  XmlDocument document;
  EXPECT_FALSE(document.Load(Home() + "\\data"));
  ASSERT_TRUE(ReplaceFile(Home() + "\\data\\scene.xml", "<Scene name=\"\xC3\xA9t\xC3\xA9\"/>"));
  EXPECT_TRUE(document.Load(Home() + "\\data\\scene.xml"));
}

TEST_F(WindowsSettingsFiles, MakesNestedFoldersAndRefusesAFileInTheWay) {
  EXPECT_TRUE(MakeFolders(Home() + "\\a\\b\\c"));
  EXPECT_TRUE(fs::is_directory(home_ + L"\\a\\b\\c"));
  EXPECT_TRUE(MakeFolders(Home() + "\\a\\b\\c"));  // already there
  ASSERT_TRUE(ReplaceFile(Home() + "\\file", "x"));
  errno = 0;
  EXPECT_FALSE(MakeFolders(Home() + "\\file"));
  EXPECT_NE(errno, 0);
}

}  // namespace
}  // namespace aerolume::settings
