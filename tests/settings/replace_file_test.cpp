/*
 * Tests ReplaceFile against real files in a fresh TempFolder, checking the written text and the
 * mode bits. They also check the owner (when run as root), what is left in the folder after
 * success or failure, and that a symbolic link stays a link while its target gets the new text. A
 * second group checks that SaveOptions and ScenarioList::Save each fill a SaveError with the exact
 * path they tried and the system's reason when the data folder does not exist.
 */
#include "settings/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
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

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits, so results compare directly with octal modes. If stat fails, the failure is recorded and
// the zero-initialised struct gives 0.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

constexpr std::string_view kHello = "hello\n";

class ReplaceFileTest : public ::testing::Test {
 protected:
  // Every test in this fixture uses the same name in the data folder, so the Listing checks expect
  // exactly "file.xml\n" and would catch any leftover temporary file.
  std::string Target() const { return folder.PathOf("file.xml"); }
  testing::TempFolder folder;
};

TEST_F(ReplaceFileTest, CreatesANewFileWithTheUmaskApplied) {
  // The old mask is restored before any assertion runs, so a failed check cannot leave 027 in
  // force for later tests.
  const mode_t previous = ::umask(027);
  const bool written = ReplaceFile(Target(), kHello);
  ::umask(previous);
  ASSERT_TRUE(written);
  EXPECT_EQ(ReadText(Target()), "hello\n");
  EXPECT_EQ(ModeOf(Target()), 0640u);
  EXPECT_EQ(Listing(folder.DataDir()), "file.xml\n");
}

TEST_F(ReplaceFileTest, KeepsThePermissionBitsOfTheOldFile) {
  // The old text is longer than the new one, so a leftover tail would show up in the exact
  // ReadText comparison.
  WriteText(Target(), "old content that is longer than the new one\n");
  ASSERT_EQ(::chmod(Target().c_str(), 0604), 0);
  ASSERT_TRUE(ReplaceFile(Target(), kHello));
  EXPECT_EQ(ReadText(Target()), "hello\n");
  // 0604 is not what the process umask would produce, so the mode must have been carried over from
  // the old file.
  EXPECT_EQ(ModeOf(Target()), 0604u);
}

TEST_F(ReplaceFileTest, RootKeepsTheOwnerOfTheOldFile) {
  // Only root may chown a file to another user, so the test skips itself otherwise.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can save another user's file";
  WriteText(Target(), "old\n");
  ASSERT_EQ(::chown(Target().c_str(), 65534, 65534), 0);
  ASSERT_TRUE(ReplaceFile(Target(), kHello));
  struct stat info {};
  ASSERT_EQ(::stat(Target().c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
}

TEST_F(ReplaceFileTest, TargetThatCannotBeReplacedLeavesNoTemporary) {
  // A non-empty directory sits where the file should go and cannot be replaced by a file. The save
  // must fail, leave the directory in place and leave nothing else in the folder.
  std::filesystem::create_directory(Target());
  WriteText(Target() + "/inside", "x");
  EXPECT_FALSE(ReplaceFile(Target(), kHello));
  EXPECT_TRUE(std::filesystem::is_directory(Target()));
  EXPECT_EQ(Listing(folder.DataDir()), "file.xml\n");
}

TEST_F(ReplaceFileTest, MissingFolderFails) {
  EXPECT_FALSE(ReplaceFile(folder.DataDir() + "/absent/file.xml", kHello));
}

TEST_F(ReplaceFileTest, SymbolicLinkStaysAndItsTargetIsReplaced) {
  std::filesystem::create_directory(folder.Root() + "/real");
  const std::string real = folder.Root() + "/real/file.xml";
  WriteText(real, "old\n");
  // The link points into a separate folder. After the save the link must still exist, the real
  // file must hold the new text, and its folder must list only that file.
  std::filesystem::create_symlink(real, Target());
  ASSERT_TRUE(ReplaceFile(Target(), kHello));
  EXPECT_TRUE(std::filesystem::is_symlink(Target()));
  EXPECT_EQ(ReadText(real), "hello\n");
  EXPECT_EQ(Listing(folder.Root() + "/real"), "file.xml\n");
}

}  // namespace
}  // namespace aerolume::settings

namespace aerolume::settings {
namespace {

// A failed save says which file could not be written and why, for the configuration window's box.
TEST(SaveErrorReport, NamesTheFileAndTheSystemsReason) {
  testing::TempFolder folder;
  // The folder path ends in a slash, and the expected error path adds "/options.xml" after it, so
  // the tried path is a plain join with no normalising.
  const std::string missingFolder = folder.Root() + "/gone/data/";
  const SettingsFolders folders{missingFolder, folder.UserFolder()};
  SaveError optionsError, listError;

  EXPECT_FALSE(SaveOptions(SaverOptions{}, folders, "options.xml", &optionsError));
  EXPECT_EQ(optionsError.path, missingFolder + "/options.xml");
  // This is the system's text for a missing file or folder, not a message written by the code
  // under test.
  EXPECT_EQ(optionsError.reason, "No such file or directory");

  ScenarioList unread;
  // The list has never been loaded, so the save fails. The path is still reported, but the reason
  // is only checked to be non-empty.
  EXPECT_FALSE(unread.Save(folders, "defaultScenario.xml", &listError));
  EXPECT_EQ(listError.path, missingFolder + "/defaultScenario.xml");
  EXPECT_FALSE(listError.reason.empty());
  // Only a refusal of the data folder moves the settings to the user's folder.
  EXPECT_FALSE(std::filesystem::exists(folder.ConfigHome()));
}

}  // namespace
}  // namespace aerolume::settings
