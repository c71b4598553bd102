/*
 * Checks how ids turn into text and back, and how new ids are made. Text is written by
 * StringFromGUID2 and read by IIDFromString and CLSIDFromString, with one sample id as the known
 * answer. Ids from CoCreateGuid are tested for their version and variant bits, for repeats within
 * one process and for a repeat between a forked child and its parent.
 */
#include "hostapi/com/guid.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

namespace {

constexpr GUID kSample{0x26C7CFE0, 0x7187, 0x4736, {0x9B, 0x70, 0xEF, 0x21, 0xC8, 0x03, 0xA6, 0x01}};

std::wstring textOf(const GUID& guid) {
  wchar_t text[kGuidTextCapacity];
  // The returned count includes the terminating null, so a complete conversion returns the full
  // capacity.
  EXPECT_EQ(StringFromGUID2(guid, text, kGuidTextCapacity), kGuidTextCapacity);
  return text;
}

}  // namespace

TEST(ComGuid, WritesTheRegistryForm) {
  EXPECT_EQ(textOf(kSample), L"{26C7CFE0-7187-4736-9B70-EF21C803A601}");
  EXPECT_EQ(textOf(GUID_NULL), L"{00000000-0000-0000-0000-000000000000}");
}

TEST(ComGuid, TooSmallBufferGetsNothing) {
  wchar_t text[kGuidTextCapacity - 1] = L"untouched";
  EXPECT_EQ(StringFromGUID2(kSample, text, kGuidTextCapacity - 1), 0);
  EXPECT_STREQ(text, L"untouched");
}

TEST(ComGuid, ReadsTheRegistryFormInEitherCase) {
  IID iid{};
  EXPECT_EQ(IIDFromString(L"{26c7cfe0-7187-4736-9b70-ef21c803a601}", &iid), S_OK);
  EXPECT_EQ(iid, kSample);
  CLSID clsid{};
  EXPECT_EQ(CLSIDFromString(L"{26C7CFE0-7187-4736-9B70-EF21C803A601}", &clsid), S_OK);
  EXPECT_EQ(clsid, kSample);
}

TEST(ComGuid, RefusesOtherText) {
  // Each entry breaks the form in its own way: nothing at all, no braces, no closing brace, G as a
  // hex digit, a plus for a hyphen, and a character after the closing brace.
  const wchar_t* bad[] = {
      L"",
      L"26C7CFE0-7187-4736-9B70-EF21C803A601",
      L"{26C7CFE0-7187-4736-9B70-EF21C803A601",
      L"{26C7CFE0-7187-4736-9B70-EF21C803A60G}",
      L"{26C7CFE0+7187-4736-9B70-EF21C803A601}",
      L"{26C7CFE0-7187-4736-9B70-EF21C803A601}x",
  };
  for (const wchar_t* text : bad) {
    IID iid = kSample;
    // The two readers answer the same bad text with different codes, E_INVALIDARG here and
    // CO_E_CLASSSTRING below.
    EXPECT_EQ(IIDFromString(text, &iid), E_INVALIDARG) << text;
    EXPECT_EQ(iid, kSample) << "left unchanged";
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromString(text, &clsid), CO_E_CLASSSTRING) << text;
  }
  IID iid{};
  EXPECT_EQ(IIDFromString(nullptr, &iid), E_INVALIDARG);
}

TEST(ComGuid, NewGuidsAreRandomVersionFourAndRoundTrip) {
  GUID first{};
  GUID second{};
  ASSERT_EQ(CoCreateGuid(&first), S_OK);
  ASSERT_EQ(CoCreateGuid(&second), S_OK);
  EXPECT_NE(first, second);
  // The top four bits of Data3 are the version and the top two bits of Data4[0] the variant. In
  // kSample, 0x4736 >> 12 is 4 and 0x9B & 0xC0 is 0x80.
  EXPECT_EQ(first.Data3 >> 12, 4);
  EXPECT_EQ(first.Data4[0] & 0xC0, 0x80);
  GUID back{};
  ASSERT_EQ(IIDFromString(textOf(first).c_str(), &back), S_OK);
  EXPECT_EQ(back, first);
}

TEST(ComGuid, IdsStayDistinctAndVersionFourAcrossManyStoreRefills) {
  std::set<std::wstring> seen;
  for (int i = 0; i < 1000; ++i) {
    GUID guid{};
    ASSERT_EQ(CoCreateGuid(&guid), S_OK);
    ASSERT_EQ(guid.Data3 >> 12, 4) << i;
    ASSERT_EQ(guid.Data4[0] & 0xC0, 0x80) << i;
    ASSERT_TRUE(seen.insert(textOf(guid)).second) << "repeated at " << i;
  }
  EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}

TEST(ComGuid, AForkedChildNeverRepeatsItsParentsNextId) {
  GUID warm{};
  ASSERT_EQ(CoCreateGuid(&warm), S_OK);  // the parent's store now holds ids
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    GUID made{};
    CoCreateGuid(&made);
    const bool sent = write(channel[1], &made, sizeof(made)) == static_cast<ssize_t>(sizeof(made));
    // _exit skips the exit handlers and buffered output the child inherited, so the test program's
    // own shutdown runs once, in the parent.
    _exit(sent ? 0 : 1);
  }
  // With the parent's write end closed, read returns 0 if the child ends without writing; left
  // open, read would wait forever.
  close(channel[1]);
  GUID fromChild{};
  const ssize_t got = read(channel[0], &fromChild, sizeof(fromChild));
  close(channel[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Checked after waitpid, so that a short read still leaves no unreaped child.
  ASSERT_EQ(got, static_cast<ssize_t>(sizeof(fromChild)));
  GUID parentsNext{};
  ASSERT_EQ(CoCreateGuid(&parentsNext), S_OK);
  EXPECT_NE(fromChild, parentsNext);
}
