// The XDG key files stand in for the installation key of both hives.
#include "platform/linux/xdg_key_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using aerolume::platform::Environment;
using aerolume::platform::KeyHive;
using aerolume::platform::XdgKeyStore;

namespace {

// Each test gets its own root, named by process id and test name, so that tests never see each
// other's key files.
class KeyStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("aerolume-keys-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Yields absolute paths, since the stores treat relative XDG entries as unset.
  std::string Dir(const std::string& name) const { return (root_ / name).string(); }
  // Places the file at the Brightfold/Aerolume.conf name the store looks for under each
  // configuration folder.
  void WriteKey(const std::string& dir, const std::string& content) {
    fs::create_directories(root_ / dir / "Brightfold");
    std::ofstream(root_ / dir / "Brightfold" / "Aerolume.conf") << content;
  }
  // Two machine-wide folders and the user's.
  XdgKeyStore Keys() const {
    // sys1 comes before sys2 in XDG_CONFIG_DIRS, and "home" is XDG_CONFIG_HOME.
    return XdgKeyStore(Environment{.xdgConfigDirs = Dir("sys1") + ":" + Dir("sys2"),
                                   .xdgConfigHome = Dir("home")});
  }

  fs::path root_;
};

TEST_F(KeyStoreTest, NoFileAnywhereIsAMissingKeyInBothHives) {
  EXPECT_FALSE(Keys().ReadDir(KeyHive::LocalMachine));
  EXPECT_FALSE(Keys().ReadDir(KeyHive::CurrentUser));
}

// Once sys1 also holds a file, it wins by its earlier place in the list. Machine files never
// answer for the user hive.
TEST_F(KeyStoreTest, MachineKeyComesFromTheFirstConfigDirHoldingTheFile) {
  WriteKey("sys2", "Dir=/opt/second\n");
  EXPECT_EQ(Keys().ReadDir(KeyHive::LocalMachine), "/opt/second");
  // A comment line before Dir is passed over.
  WriteKey("sys1", "# installed by the package\nDir=/opt/first\n");
  EXPECT_EQ(Keys().ReadDir(KeyHive::LocalMachine), "/opt/first");
  EXPECT_FALSE(Keys().ReadDir(KeyHive::CurrentUser));
}

TEST_F(KeyStoreTest, UserKeyComesFromConfigHome) {
  // Lines end in CRLF, so the '\r' must go, while the trailing slash stays. The unrelated "Other"
  // line is skipped.
  WriteKey("home", "Other=1\r\nDir=/home/me/aerolume/\r\n");
  EXPECT_EQ(Keys().ReadDir(KeyHive::CurrentUser), "/home/me/aerolume/")
      << "nothing but the line end is trimmed";
}

// The lookup stops at the first file found. Here neither "Directory" nor " dir" (with a leading
// space and lowercase) counts as Dir, and sys2 is never consulted.
TEST_F(KeyStoreTest, AFileWithoutDirIsAMissingKeyEvenWhenALaterDirHasOne) {
  WriteKey("sys1", "Directory=/nope\n dir=/nope\n");
  WriteKey("sys2", "Dir=/opt/second\n");
  EXPECT_FALSE(Keys().ReadDir(KeyHive::LocalMachine));
}

TEST_F(KeyStoreTest, TheUsersKeyDefaultsToTheHomesConfigFolder) {
  // Without XDG_CONFIG_HOME, the user's folder is HOME's ".config".
  WriteKey("house/.config", "Dir=/from/home\n");
  EXPECT_EQ(XdgKeyStore(Environment{.home = Dir("house")}).ReadDir(KeyHive::CurrentUser),
            "/from/home");
}

}  // namespace
