// Reads the configuration window's dialog templates and bitmaps from a program's resources as
// Windows does (DLGTEMPLATEEX, BITMAPINFOHEADER) and compares them, line by line, with the
// expected ones (dialog_templates.expected.in): the ids, places, sizes, texts and kinds that must
// be the same as the Linux window's. Prints every difference; status 0 when there is none.
//
// Usage: dialog_templates_probe PROGRAM EXPECTED-FILE
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The first call, with no output buffer, returns the number of UTF-8 bytes needed; the second
// fills a string of that size. Empty text gives an empty string.
std::string Narrow(const std::wstring& text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string out(size, '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
  return out;
}

// Reads a template's parts in order, each field aligned as the format says.
class Reader {
 public:
  // Cursor over the resource bytes; Take copies sizeof(T) bytes with memcpy, so fields at
  // unaligned places read correctly, and moves past them.
  explicit Reader(const BYTE* data) : at_(data) {}
  template <typename T>
  T Take() {
    T value;
    std::memcpy(&value, at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  // A string or an ordinal: 0xFFFF then a number, 0 for none, else zero-terminated UTF-16.
  std::wstring TakeNameOrNumber(int* number = nullptr) {
    const auto first = Take<WORD>();
    if (first == 0xFFFF) {
      const auto value = Take<WORD>();
      if (number) *number = value;
      // An ordinal comes back as "#" and its number, so 0xFFFF 0x0080 gives "#128", which
      // ClassName turns into Button.
      return L"#" + std::to_wstring(value);
    }
    std::wstring text;
    // A first word of 0 gives an empty string.
    for (WORD c = first; c != 0; c = Take<WORD>()) text += static_cast<wchar_t>(c);
    return text;
  }
  void Skip(std::size_t bytes) { at_ += bytes; }
  // Alignment counts from the template's start, not the absolute address; from offset 46 the
  // cursor moves to 48.
  void AlignTo4(const BYTE* start) {
    while ((at_ - start) % 4) ++at_;
  }
  const BYTE* At() const { return at_; }

 private:
  const BYTE* at_;
};

// Newlines become \n and the text is quoted, so every item stays on one line like those in the
// expected file.
std::string Escaped(const std::wstring& text) {
  std::string out;
  for (char c : Narrow(text)) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return "\"" + out + "\"";
}

// A class by its ordinal or its name, which Windows reads in any case.
std::string ClassName(const std::wstring& name) {
  // The predefined class ordinals 0x0080 and 0x0082.
  if (name == L"#128") return "Button";
  if (name == L"#130") return "Static";
  // Case-insensitive compare, so "button" and "Button" give the same line.
  for (const wchar_t* known :
       {L"Button", L"Static", L"SysTabControl32", L"SysListView32", L"msctls_trackbar32"}) {
    if (::lstrcmpiW(name.c_str(), known) == 0) return Narrow(known);
  }
  return Narrow(name);
}

// The style words the expected lines name, per kind of control.
std::string Styles(const std::string& kind, DWORD style, DWORD exStyle) {
  std::string words;
  const auto add = [&words](bool present, const char* word) {
    if (present) words += std::string(" ") + word;
  };
  if (kind == "Button") {
    // Button types are values, not bits, and BS_PUSHBUTTON is 0, so only comparing the masked type
    // finds it.
    const DWORD type = style & BS_TYPEMASK;
    add(type == BS_PUSHBUTTON, "push");
    add(type == BS_DEFPUSHBUTTON, "default");
    add(type == BS_AUTOCHECKBOX, "checkbox");
    add(type == BS_GROUPBOX, "group");
    add(style & BS_FLAT, "flat");
  } else if (kind == "Static") {
    const DWORD type = style & SS_TYPEMASK;
    // SS_LEFT is 0 as well, hence the masked comparison.
    add(type == SS_LEFT, "text");
    add(type == SS_ETCHEDHORZ, "etched");
  } else if (kind == "SysTabControl32") {
    add(style & TCS_HOTTRACK, "hottrack");
  } else if (kind == "SysListView32") {
    add((style & LVS_TYPEMASK) == LVS_REPORT, "report");
    add(style & LVS_NOCOLUMNHEADER, "noheader");
    add(style & LVS_SINGLESEL, "single");
    add(style & WS_VSCROLL, "vscroll");
    add(style & WS_BORDER, "border");
  } else if (kind == "msctls_trackbar32") {
    add(!(style & TBS_VERT), "horizontal");
    add(style & TBS_NOTICKS, "noticks");
    // "ticks" only when automatic ticks are set and not cancelled by TBS_NOTICKS.
    add((style & TBS_AUTOTICKS) && !(style & TBS_NOTICKS), "ticks");
  }
  add(style & WS_DISABLED, "disabled");
  add(style & WS_TABSTOP, "tabstop");
  add(exStyle & WS_EX_TOPMOST, "topmost");
  return words;
}

// Prints one line for the dialog and one per item; a missing template or a plain DLGTEMPLATE gives
// a single marker line, which then shows up as a difference.
void ReadTemplate(HMODULE module, int id, std::vector<std::string>& lines) {
  const HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
  if (resource == nullptr) {
    lines.push_back(std::to_string(id) + " (no template)");
    return;
  }
  const auto* start = static_cast<const BYTE*>(::LockResource(::LoadResource(module, resource)));
  Reader in(start);
  const auto version = in.Take<WORD>();
  const auto signature = in.Take<WORD>();
  // A DLGTEMPLATEEX starts with version 1 and signature 0xFFFF.
  if (version != 1 || signature != 0xFFFF) {
    lines.push_back(std::to_string(id) + " (not DLGTEMPLATEEX)");
    return;
  }
  in.Take<DWORD>();  // help id
  const auto exStyle = in.Take<DWORD>();
  const auto style = in.Take<DWORD>();
  const auto count = in.Take<WORD>();
  // The dialog's position is not compared.
  in.Skip(4);  // x, y
  const auto width = in.Take<short>(), height = in.Take<short>();
  in.TakeNameOrNumber();  // menu
  in.TakeNameOrNumber();  // window class
  const std::wstring title = in.TakeNameOrNumber();
  std::string line = std::to_string(id) + " dialog " + std::to_string(width) + "x" +
                     std::to_string(height) + " " + Escaped(title);
  // Font fields are present only when DS_SETFONT is set; reading them otherwise would misread
  // every item after.
  if (style & DS_SETFONT) {
    const auto points = in.Take<WORD>();
    in.Skip(4);  // weight, italic, character set
    line += " font " + std::to_string(points) + " " + Escaped(in.TakeNameOrNumber());
  }
  const auto add = [&line](bool present, const char* word) {
    if (present) line += std::string(" ") + word;
  };
  add(style & WS_POPUP, "popup");
  add(style & WS_CHILD, "child");
  add(style & DS_CONTROL, "control");
  // WS_CAPTION is two bits, border and dialog frame, so both must be set.
  add((style & WS_CAPTION) == WS_CAPTION, "caption");
  add(style & WS_SYSMENU, "sysmenu");
  add(style & DS_MODALFRAME, "modalframe");
  add(style & DS_CENTER, "centred");
  add(exStyle & WS_EX_TOPMOST, "topmost");
  lines.push_back(line);

  for (int i = 0; i < count; ++i) {
    // Every item starts on a DWORD boundary of the template.
    in.AlignTo4(start);
    in.Take<DWORD>();  // help id
    const auto itemExStyle = in.Take<DWORD>();
    const auto itemStyle = in.Take<DWORD>();
    const auto x = in.Take<short>(), y = in.Take<short>();
    const auto w = in.Take<short>(), h = in.Take<short>();
    const auto itemId = static_cast<int>(in.Take<DWORD>());
    const std::string kind = ClassName(in.TakeNameOrNumber());
    int bitmap = -1;
    // A bitmap static stores its bitmap's resource number as an ordinal here, caught through
    // number.
    const std::wstring text = in.TakeNameOrNumber(&bitmap);
    // A WORD giving the size of the creation data, then that many bytes.
    in.Skip(in.Take<WORD>());  // creation data
    std::string item = std::to_string(id) + " " + std::to_string(itemId) + " " + kind + " " +
                       std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
                       std::to_string(h);
    if (kind == "Static" && (itemStyle & SS_TYPEMASK) == SS_BITMAP) {
      item += " bitmap=" + std::to_string(bitmap);
    } else {
      item += " " + Escaped(text) + Styles(kind, itemStyle, itemExStyle);
    }
    lines.push_back(item);
  }
}

// An RT_BITMAP resource starts with the BITMAPINFOHEADER; the height's sign only gives row order,
// so abs keeps the size.
void ReadBitmap(HMODULE module, int id, std::vector<std::string>& lines) {
  const HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_BITMAP);
  if (resource == nullptr) {
    lines.push_back("bitmap " + std::to_string(id) + " (none)");
    return;
  }
  BITMAPINFOHEADER header;
  std::memcpy(&header, ::LockResource(::LoadResource(module, resource)), sizeof header);
  lines.push_back("bitmap " + std::to_string(id) + " " + std::to_string(header.biWidth) + "x" +
                  std::to_string(std::abs(header.biHeight)) + " " +
                  std::to_string(header.biBitCount) + "-bit");
}

std::vector<std::string> ExpectedLines(const wchar_t* path) {
  std::vector<std::string> lines;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    // Drops the \r of CRLF files; blank lines and lines starting with # are not compared.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Wrong usage returns 2, unlike 1 for unreadable input or differences.
  if (argc != 3) return 2;
  // Loaded as data, so its resources can be read without running any of its code.
  const HMODULE module = ::LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) {
    std::printf("cannot read %s\n", Narrow(argv[1]).c_str());
    return 1;
  }
  std::vector<std::string> actual;
  // These orders fix the order of the lines, which the expected file must follow.
  for (int id : {101, 102, 104, 107, 108}) ReadTemplate(module, id, actual);
  for (int id : {103, 113, 119}) ReadBitmap(module, id, actual);
  const std::vector<std::string> expected = ExpectedLines(argv[2]);
  // An empty or unreadable expected file fails rather than passing with nothing compared.
  if (expected.empty()) {
    std::printf("no expected lines in %s\n", Narrow(argv[2]).c_str());
    return 1;
  }
  int differences = 0;
  // Compares by position up to the longer list, filling the shorter with "(nothing)"; one extra
  // line shifts, and reports, every line after it.
  for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    const std::string want = i < expected.size() ? expected[i] : "(nothing)";
    const std::string got = i < actual.size() ? actual[i] : "(nothing)";
    if (want == got) continue;
    ++differences;
    std::printf("expected: %s\n     got: %s\n", want.c_str(), got.c_str());
  }
  std::printf("%zu lines read, %d differ\n", actual.size(), differences);
  return differences == 0 ? 0 : 1;
}
