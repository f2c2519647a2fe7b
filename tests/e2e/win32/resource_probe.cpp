// Prints what the system reads of a program's resources, one line each: string 1, the version
// resource's FileVersion and ProductVersion, the first icon group's sizes and the manifest's
// requested execution level and active code page.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Converts UTF-16 to UTF-8 in two passes, first asking for the byte count and then filling a
// string of that size.
std::string Narrow(const wchar_t* text, int length = -1) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(size, '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  // With length -1 the count includes the terminating NUL, which is dropped here; an explicit
  // length copies no terminator.
  if (length < 0 && !out.empty()) out.pop_back();
  return out;
}

// Reads only the string table under 040904B0 (US English, Unicode), so versions kept under any
// other language print "(none)".
std::string VersionValue(const std::vector<BYTE>& info, const wchar_t* name) {
  std::wstring path = L"\\StringFileInfo\\040904B0\\";
  path += name;
  void* value = nullptr;
  UINT length = 0;
  if (!::VerQueryValueW(info.data(), path.c_str(), &value, &length)) return "(none)";
  return Narrow(static_cast<const wchar_t*>(value));
}

// Returns the text after the first `before` up to the next `after`; if `after` is absent, end is
// npos and substr runs to the end, e.g. `level="asInvoker"` gives asInvoker.
std::string Between(const std::string& text, const std::string& before, const std::string& after) {
  const auto start = text.find(before);
  if (start == std::string::npos) return "(none)";
  const auto end = text.find(after, start + before.size());
  return text.substr(start + before.size(), end - start - before.size());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  const HMODULE module = ::LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return 1;
  wchar_t name[64] = {};
  // LoadStringW gives the count of characters copied, without a terminator, and at most 63 fit.
  const int length = ::LoadStringW(module, 1, name, 64);
  std::printf("string 1: %s\n", Narrow(name, length).c_str());

  // A size of 0 means no version resource, leaving the vector empty and skipping both lines.
  std::vector<BYTE> info(::GetFileVersionInfoSizeW(argv[1], nullptr));
  if (!info.empty() && ::GetFileVersionInfoW(argv[1], 0, info.size(), info.data())) {
    std::printf("FileVersion: %s\n", VersionValue(info, L"FileVersion").c_str());
    std::printf("ProductVersion: %s\n", VersionValue(info, L"ProductVersion").c_str());
  }

  if (const HRSRC icon = ::FindResourceW(module, MAKEINTRESOURCEW(100), RT_GROUP_ICON)) {
    const auto* group = static_cast<const BYTE*>(::LockResource(::LoadResource(module, icon)));
    // The group header's count is the little-endian word at bytes 4 and 5; after the 6-byte header
    // each 14-byte entry starts with its width, where 0 stands for 256.
    const int count = group[4] | (group[5] << 8);
    std::printf("icons:");
    for (int i = 0; i < count; ++i) std::printf(" %d", group[6 + 14 * i] ? group[6 + 14 * i] : 256);
    std::printf("\n");
  }

  if (const HRSRC manifest = ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
    // The manifest carries no terminator, so its length comes from SizeofResource.
    const std::string text(
        static_cast<const char*>(::LockResource(::LoadResource(module, manifest))),
        ::SizeofResource(module, manifest));
    std::printf("execution level: %s\n", Between(text, "level=\"", "\"").c_str());
    std::printf("code page: %s\n", Between(text, "WindowsSettings\">", "<").c_str());
    std::printf(
        "common controls: %s\n",
        text.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"") != std::string::npos
            ? "6"
            : "(none)");
  }
  return 0;
}
