// The current user's registry kept in the profile folder: values read back by type, access rights
// honoured, enumeration in writing order, deletion, the testkit's refusals, and a damaged file
// kept aside rather than overwritten.
#include "hostapi/win/registry.h"

#include <gtest/gtest.h>

#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/win/host_folders.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/profile_manager.h"

namespace {

// Writes below one key of the current user through CRegKey and the Reg functions, then checks the
// codes they answer and the JSON file that holds the values. The fixture gives each test its own
// host session, and several tests count on the key not being there until they create it. Refusals
// are checked by their exact code, since a missing key, a wrong type and a denied change must stay
// distinguishable to callers.
constexpr const wchar_t* kKey = L"Software\\Korb\\Test\\Dialogs";

class Registry : public testing::Test {
 protected:
  Korb::Testkit::HostSession session_{false};
};

TEST_F(Registry, ValuesSurviveInTheProfileAndReadBackByType) {
  {
    // The block ends this key's life and so closes it; the reads below go through a key opened
    // afresh.
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kKey), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue(L"!FirstRun", 7), ERROR_SUCCESS);
    ASSERT_EQ(key.SetStringValue(L"Library", L"C:\\Mats\\Woods.torvlib"), ERROR_SUCCESS);
  }
  ASSERT_TRUE(std::filesystem::exists(Korb::profileFolder() / "Registry.json"));
  CRegKey key;
  // Names of keys and values are compared without regard to case.
  ASSERT_EQ(key.Open(HKEY_CURRENT_USER, L"software\\KORB\\test\\dialogs\\", KEY_READ), ERROR_SUCCESS);
  DWORD number = 0;
  EXPECT_EQ(key.QueryDWORDValue(L"!firstrun", number), ERROR_SUCCESS);
  EXPECT_EQ(number, 7u);
  std::wstring text;
  EXPECT_EQ(key.QueryStringValue(L"Library", text), ERROR_SUCCESS);
  EXPECT_EQ(text, L"C:\\Mats\\Woods.torvlib");
  // The wrong type is refused, not read as something else.
  EXPECT_EQ(key.QueryStringValue(L"!FirstRun", text), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(key.QueryDWORDValue(L"Library", number), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(key.QueryDWORDValue(L"Missing", number), ERROR_FILE_NOT_FOUND);
  // A buffer too small says how much is needed.
  wchar_t small[4];
  ULONG chars = 4;
  EXPECT_EQ(key.QueryStringValue(L"Library", small, &chars), ERROR_MORE_DATA);
  // The path has 21 characters and the count includes the closing null, which makes 22.
  EXPECT_EQ(chars, 22u);
}

TEST_F(Registry, AKeyOpenedToReadRefusesChangesAndAMissingKeyDoesNotOpen) {
  CRegKey key;
  // Open does not create what is missing; only the Create that follows makes the key.
  EXPECT_EQ(key.Open(HKEY_CURRENT_USER, kKey, KEY_READ), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kKey), ERROR_SUCCESS);
  ASSERT_EQ(key.SetDWORDValue(L"Size", 3), ERROR_SUCCESS);
  CRegKey reader;
  ASSERT_EQ(reader.Open(HKEY_CURRENT_USER, kKey, KEY_READ), ERROR_SUCCESS);
  EXPECT_EQ(reader.SetDWORDValue(L"Size", 4), ERROR_ACCESS_DENIED);
  EXPECT_EQ(reader.DeleteValue(L"Size"), ERROR_ACCESS_DENIED);
  // The value must still be 3: a refused write or deletion leaves it untouched.
  DWORD size = 0;
  EXPECT_EQ(reader.QueryDWORDValue(L"Size", size), ERROR_SUCCESS);
  EXPECT_EQ(size, 3u);
}

TEST_F(Registry, EnumerationFollowsWritingOrderAndDeletionAtTheFrontEndsEmpty) {
  CRegKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kKey), ERROR_SUCCESS);
  for (const wchar_t* name : {L"b", L"a", L"c"}) {
    ASSERT_EQ(key.SetStringValue(name, name), ERROR_SUCCESS);
  }
  key.SetStringValue(L"a", L"again");  // rewriting keeps the place
  std::vector<std::wstring> names;
  for (DWORD index = 0;; ++index) {
    wchar_t name[16];
    // Goes in as the room in the buffer and comes out as the name's length without the null, so it
    // is set anew for each call.
    DWORD length = 16;
    if (RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
      break;
    }
    names.emplace_back(name, length);
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"b", L"a", L"c"}));
  int deleted = 0;
  wchar_t name[16];
  DWORD length = 16;
  // Index 0 is asked for every time because a deletion moves the rest up: once "b" is gone "a"
  // stands at 0, and a rising index would go on to "c" and miss it.
  while (RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
    ASSERT_EQ(key.DeleteValue(name), ERROR_SUCCESS);
    // The call left the length of the name here, 1 for "b", which would be too little room for the
    // next name and its null.
    length = 16;
    ++deleted;
  }
  EXPECT_EQ(deleted, 3);
  // The key itself remains; it goes only by RegDeleteKey, and not while it has subkeys.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Korb\\Test"), ERROR_ACCESS_DENIED);
  key.Close();
  // Deletion goes by the path. This key has no subkeys and can go, while its parent was refused
  // for holding it.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, kKey), ERROR_SUCCESS);
  EXPECT_EQ(key.Open(HKEY_CURRENT_USER, kKey, KEY_READ), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, TheTestkitRefusesOneNamedOperation) {
  CRegKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kKey), ERROR_SUCCESS);
  key.SetStringValue(L"one", L"1");
  key.SetStringValue(L"two", L"2");
  // The name after the colon limits the refusal to that value, and the count to one attempt: "two"
  // goes at once, "one" at the second try.
  Korb::Testkit::failOperation(L"RegDeleteValue:one", 1);
  EXPECT_EQ(key.DeleteValue(L"one"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(key.DeleteValue(L"two"), ERROR_SUCCESS);
  EXPECT_EQ(key.DeleteValue(L"one"), ERROR_SUCCESS);
  // The key exists, so access denied can only come from the steered failure.
  Korb::Testkit::failOperation(L"RegOpenKey", 1);
  EXPECT_EQ(key.Open(HKEY_CURRENT_USER, kKey), ERROR_ACCESS_DENIED);
}

TEST_F(Registry, ADamagedFileIsKeptAsideWhenTheRegistryIsNextWritten) {
  const auto file = Korb::profileFolder() / "Registry.json";
  Korb::Testkit::writeTextFile(file, "{\"keys\": [");
  CRegKey key;
  // Text that breaks off in the middle reads as a registry without keys, not as an error of its
  // own.
  EXPECT_EQ(key.Open(HKEY_CURRENT_USER, kKey, KEY_READ), ERROR_FILE_NOT_FOUND);
  // Creating the key writes the registry, and that is when the old file is moved aside with its
  // text unchanged.
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kKey), ERROR_SUCCESS);
  auto aside = file;
  aside += ".damaged";
  EXPECT_EQ(Korb::Testkit::readTextFile(aside), "{\"keys\": [");
}

TEST_F(Registry, TheProfileKeyLiesBelowTheProductKeyOfTheCurrentUser) {
  CString key;
  nyApProfileManagerPtr()->ProfileRegistryKey(key, L"<<Unnamed Profile>>");
  EXPECT_EQ(std::wstring(key.GetString()),
            std::wstring(L"HKEY_CURRENT_USER\\") +
                nydbHostApplicationServices()->getUserRegistryProductRootKey() +
                L"\\Profiles\\<<Unnamed Profile>>");
  // Used up by the very next request for the manager, which answers null.
  Korb::Testkit::failOperation(L"profileManager", 1);
  EXPECT_EQ(nyApProfileManagerPtr(), nullptr);
}

}  // namespace
