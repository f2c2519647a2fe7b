// The installation key in the real registry (Wine's in the tests' prefix), under a scratch key of
// its own: which values count as a "Dir" and which as a missing key.
#include "platform/win32/registry_key_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/windows_header.h"

namespace aerolume::platform {
namespace {

// A scratch key under the current user, deleted before and after each test so that no value
// carries over between tests.
const wchar_t* const kScratchKey = L"Software\\Brightfold\\AerolumeTests";

struct StoredValue {
  const char* name;
  DWORD type;
  std::vector<BYTE> bytes;  // as stored, terminating zero or not
  // The Dir the store should report, where nullopt means the value counts as a missing key.
  std::optional<std::string> dir;
};

// The UTF-16 bytes of text, with its terminating zero unless withZero is false. For example,
// L"C:\\Aerolume" has 11 characters and gives 24 bytes on Windows.
std::vector<BYTE> Bytes(const std::wstring& text, bool withZero = true) {
  const auto* first = reinterpret_cast<const BYTE*>(text.c_str());
  return {first, first + (text.size() + (withZero ? 1 : 0)) * sizeof(wchar_t)};
}

class RegistryKeyStoreTest : public ::testing::Test {
 protected:
  // Deleting a key that is absent simply fails, and the result is ignored.
  void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kScratchKey); }
  void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kScratchKey); }

  // Writes the value "Dir" under the scratch key of root. An ASSERT failure inside this void
  // helper returns only from the helper.
  static void Store(HKEY root, DWORD type, const std::vector<BYTE>& bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(
        ::RegCreateKeyExW(root, kScratchKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    ASSERT_EQ(::RegSetValueExW(key, L"Dir", 0, type, bytes.data(), DWORD(bytes.size())),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
  }

  // Points the store at the scratch key rather than the installation's key.
  RegistryKeyStore keys_{kScratchKey};
};

TEST_F(RegistryKeyStoreTest, ReadsTextValuesAndRefusesTheRest) {
  const std::wstring longFolder = L"C:\\" + std::wstring(600, L'x');
  const DWORD number = 7;
  // Each case overwrites the same value. Non-ASCII text comes back as UTF-8, a 603-character value
  // is read whole, and both an empty string and a REG_DWORD count as missing.
  const StoredValue cases[] = {
      {"plain text", REG_SZ, Bytes(L"C:\\Program Files\\Aerolume"), "C:\\Program Files\\Aerolume"},
      {"without its terminating zero", REG_SZ, Bytes(L"C:\\Aerolume", false), "C:\\Aerolume"},
      {"outside the code page", REG_SZ, Bytes(L"C:\\Users\\Zo\u00eb \u00c5ngstr\u00f6m"),
       "C:\\Users\\Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m"},
      {"longer than any path buffer", REG_SZ, Bytes(longFolder), "C:\\" + std::string(600, 'x')},
      {"empty", REG_SZ, Bytes(L""), std::nullopt},
      {"a number",
       REG_DWORD,
       {reinterpret_cast<const BYTE*>(&number), reinterpret_cast<const BYTE*>(&number + 1)},
       std::nullopt},
  };
  for (const StoredValue& c : cases) {
    SCOPED_TRACE(c.name);
    Store(HKEY_CURRENT_USER, c.type, c.bytes);
    EXPECT_EQ(keys_.ReadDir(KeyHive::CurrentUser), c.dir);
  }
}

// A REG_EXPAND_SZ value is expanded against the process environment. The variable is removed
// afterwards.
TEST_F(RegistryKeyStoreTest, ExpandsVariablesOfAnExpandableValue) {
  ASSERT_TRUE(::SetEnvironmentVariableW(L"AEROLUME_TEST_FOLDER", L"D:\\Saver"));
  Store(HKEY_CURRENT_USER, REG_EXPAND_SZ, Bytes(L"%AEROLUME_TEST_FOLDER%\\Aerolume"));
  EXPECT_EQ(keys_.ReadDir(KeyHive::CurrentUser), "D:\\Saver\\Aerolume");
  ::SetEnvironmentVariableW(L"AEROLUME_TEST_FOLDER", nullptr);
}

// The machine hive's scratch key is never written here, so that hive stays missing while the
// user's reads back.
TEST_F(RegistryKeyStoreTest, EachHiveHasItsOwnKey) {
  EXPECT_EQ(keys_.ReadDir(KeyHive::CurrentUser), std::nullopt);
  Store(HKEY_CURRENT_USER, REG_SZ, Bytes(L"C:\\Mine"));
  EXPECT_EQ(keys_.ReadDir(KeyHive::CurrentUser), "C:\\Mine");
  EXPECT_EQ(keys_.ReadDir(KeyHive::LocalMachine), std::nullopt);
}

}  // namespace
}  // namespace aerolume::platform
