// Prints what a user sees of Aerolume's configuration window, read from another process as an
// assistive tool would: the tests drive the window with real keys and clicks (xdotool) and read
// its state here, since Wine's controls are no X windows. One line per fact, fields split by tabs,
// rectangles in screen pixels as x y width height:
//
//   window  HWND  RECT  owner=HWND  enabled=0|1           the configuration window
//   tabs    COUNT  CURRENT  TEXT|TEXT|...
//   tab     INDEX  RECT
//   control ID  visible=0|1  enabled=0|1  RECT  VALUE     every control with an id; VALUE is the
//                                                          check state, a slider's position, else -
//   thumb   ID  RECT                                       a slider's thumb
//   row     INDEX  checked=0|1  selected=0|1  RECT  TEXT  the sky list's rows
//   focus   ID                                             the control with the keyboard focus
//   preview visible=0|1  RECT                              the live preview over the placeholder
//   fullscreen HWND  RECT                                  the preview blown up, while it is up
//   box     HWND  CAPTION  TEXT                            a message box of the program
//   owner   HWND  enabled=0|1                              with an argument: that window's state
//
// Nothing is printed for a window that is not there; the exit status is 0 either way.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const wchar_t kTitle[] = L"Aerolume Screen Saver";

std::string Narrow(const std::wstring& text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string out(size, '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
  return out;
}

// Line breaks and tabs of a text, written out so that each fact stays on one line.
std::string OneLine(const std::wstring& text) {
  std::string out;
  for (char c : Narrow(text)) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out;
}

std::wstring TextOf(HWND window) {
  wchar_t text[1024] = {};
  ::GetWindowTextW(window, text, 1024);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

std::string Rect(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "%ld %ld %ld %ld", r.left, r.top, r.right - r.left,
                r.bottom - r.top);
  return text;
}

std::string WindowRect(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return Rect(r);
}

unsigned long long Number(HWND window) { return reinterpret_cast<unsigned long long>(window); }

// Memory in the window's process, for the messages that pass a pointer (tab and list texts and
// rectangles): Windows copies no such structure between processes.
class RemoteBuffer {
 public:
  RemoteBuffer(HWND window, std::size_t size) : size_(size) {
    DWORD id = 0;
    ::GetWindowThreadProcessId(window, &id);
    process_ = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id);
    if (process_) {
      address_ = ::VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    }
  }
  ~RemoteBuffer() {
    if (address_) ::VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    if (process_) ::CloseHandle(process_);
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  bool Ok() const { return address_ != nullptr; }
  LPARAM Address(std::size_t offset = 0) const {
    return reinterpret_cast<LPARAM>(static_cast<char*>(address_) + offset);
  }
  void Write(const void* data, std::size_t size, std::size_t offset = 0) {
    ::WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, nullptr);
  }
  void Read(void* data, std::size_t size, std::size_t offset = 0) const {
    ::ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, nullptr);
  }

 private:
  HANDLE process_ = nullptr;
  void* address_ = nullptr;
  std::size_t size_;
};

struct Found {
  HWND window = nullptr;      // the configuration window
  HWND fullScreen = nullptr;  // the preview's full-screen pop-up
  std::vector<HWND> boxes;
  DWORD process = 0;
};

BOOL CALLBACK Look(HWND window, LPARAM lParam) {
  auto& found = *reinterpret_cast<Found*>(lParam);
  if (!::IsWindowVisible(window) || ClassOf(window) != L"#32770") return TRUE;
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  if (TextOf(window) == kTitle) {
    if (::GetDlgItem(window, 1001)) {
      found.window = window;
      found.process = process;
    } else {
      found.fullScreen = window;
    }
  } else {
    found.boxes.push_back(window);
  }
  return TRUE;
}

void PrintTabs(HWND tabs) {
  const auto count = static_cast<int>(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
  const auto current = static_cast<int>(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
  RemoteBuffer buffer(tabs, sizeof(TCITEMW) + 512);
  if (!buffer.Ok()) return;
  std::string texts;
  std::vector<std::string> rects;
  for (int i = 0; i < count; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = reinterpret_cast<wchar_t*>(buffer.Address(sizeof item));
    item.cchTextMax = 200;
    buffer.Write(&item, sizeof item);
    ::SendMessageW(tabs, TCM_GETITEMW, i, buffer.Address());
    wchar_t text[200] = {};
    buffer.Read(text, sizeof text - sizeof(wchar_t), sizeof item);
    texts += (i ? "|" : "") + Narrow(text);
    RECT rect{};
    ::SendMessageW(tabs, TCM_GETITEMRECT, i, buffer.Address());
    buffer.Read(&rect, sizeof rect);
    ::MapWindowPoints(tabs, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    rects.push_back(Rect(rect));
  }
  std::printf("tabs\t%d\t%d\t%s\n", count, current, texts.c_str());
  for (int i = 0; i < count; ++i) std::printf("tab\t%d\t%s\n", i, rects[i].c_str());
}

void PrintRows(HWND list) {
  const auto count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  RemoteBuffer buffer(list, sizeof(LVITEMW) + 1024);
  if (!buffer.Ok()) return;
  for (int i = 0; i < count; ++i) {
    const auto state = static_cast<UINT>(
        ::SendMessageW(list, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK | LVIS_SELECTED));
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = reinterpret_cast<wchar_t*>(buffer.Address(sizeof item));
    item.cchTextMax = 400;
    buffer.Write(&item, sizeof item);
    ::SendMessageW(list, LVM_GETITEMTEXTW, i, buffer.Address());
    wchar_t text[400] = {};
    buffer.Read(text, sizeof text - sizeof(wchar_t), sizeof item);
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    buffer.Write(&rect, sizeof rect);
    ::SendMessageW(list, LVM_GETITEMRECT, i, buffer.Address());
    buffer.Read(&rect, sizeof rect);
    ::MapWindowPoints(list, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    std::printf("row\t%d\tchecked=%d\tselected=%d\t%s\t%s\n", i,
                ((state & LVIS_STATEIMAGEMASK) >> 12) == 2 ? 1 : 0, (state & LVIS_SELECTED) ? 1 : 0,
                Rect(rect).c_str(), Narrow(text).c_str());
  }
}

std::string ValueOf(HWND control) {
  const std::wstring kind = ClassOf(control);
  if (kind == L"msctls_trackbar32") {
    return std::to_string(::SendMessageW(control, TBM_GETPOS, 0, 0));
  }
  if (kind == L"Button") {
    const auto style = ::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    if (style == BS_AUTOCHECKBOX || style == BS_CHECKBOX) {
      return std::to_string(::SendMessageW(control, BM_GETCHECK, 0, 0));
    }
  }
  return "-";
}

void PrintThumb(HWND slider, int id) {
  RemoteBuffer buffer(slider, sizeof(RECT));
  if (!buffer.Ok()) return;
  RECT rect{};
  ::SendMessageW(slider, TBM_GETTHUMBRECT, 0, buffer.Address());
  buffer.Read(&rect, sizeof rect);
  ::MapWindowPoints(slider, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
  std::printf("thumb\t%d\t%s\n", id, Rect(rect).c_str());
}

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
  const int id = ::GetDlgCtrlID(control);
  if (ClassOf(control) == L"AerolumeLivePreview") {
    std::printf("preview\tvisible=%d\t%s\n", ::IsWindowVisible(control) ? 1 : 0,
                WindowRect(control).c_str());
    return TRUE;
  }
  if (id <= 0 || id == 0xFFFF || ClassOf(control) == L"#32770") return TRUE;
  std::printf("control\t%d\tvisible=%d\tenabled=%d\t%s\t%s\n", id,
              ::IsWindowVisible(control) ? 1 : 0, ::IsWindowEnabled(control) ? 1 : 0,
              WindowRect(control).c_str(), ValueOf(control).c_str());
  if (ClassOf(control) == L"msctls_trackbar32") PrintThumb(control, id);
  return TRUE;
}

void PrintWindow(HWND window) {
  std::printf("window\t%llu\t%s\towner=%llu\tenabled=%d\n", Number(window),
              WindowRect(window).c_str(), Number(::GetWindow(window, GW_OWNER)),
              ::IsWindowEnabled(window) ? 1 : 0);
  const HWND tabs = ::GetDlgItem(window, 1001);
  PrintTabs(tabs);
  ::EnumChildWindows(window, PrintControl, 0);
  for (HWND page = ::GetWindow(tabs, GW_CHILD); page; page = ::GetWindow(page, GW_HWNDNEXT)) {
    if (HWND list = ::GetDlgItem(page, 1009)) PrintRows(list);
  }
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus) {
    std::printf("focus\t%d\n", ::GetDlgCtrlID(info.hwndFocus));
  }
}

void PrintBox(HWND box) {
  // The box's message is its longest static text.
  std::wstring text;
  for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) == L"Static" && TextOf(child).size() > text.size()) text = TextOf(child);
  }
  std::printf("box\t%llu\t%s\t%s\n", Number(box), OneLine(TextOf(box)).c_str(),
              OneLine(text).c_str());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  Found found;
  ::EnumWindows(Look, reinterpret_cast<LPARAM>(&found));
  if (found.window) PrintWindow(found.window);
  if (found.fullScreen) {
    std::printf("fullscreen\t%llu\t%s\n", Number(found.fullScreen),
                WindowRect(found.fullScreen).c_str());
  }
  for (HWND box : found.boxes) PrintBox(box);
  if (argc > 1) {
    const HWND owner = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(_wtoi64(argv[1])));
    std::printf("owner\t%llu\tenabled=%d\n", Number(owner), ::IsWindowEnabled(owner) ? 1 : 0);
  }
  return 0;
}
