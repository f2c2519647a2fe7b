#include "host/hack_command_line.h"

#include <charconv>
#include <cstdio>

namespace aerolume::host {
namespace {

// X resource ids leave their top three bits clear.
constexpr platform::WindowHandle kLargestXId = 0x1FFFFFFF;

bool IsRootSwitch(std::string_view argument) { return argument == "--root" || argument == "-root"; }
bool IsWindowIdSwitch(std::string_view argument) {
  return argument == "--window-id" || argument == "-window-id";
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::optional<platform::WindowHandle> ParseWindowId(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  // from_chars takes no sign, blank or prefix of its own, so those are refused here too.
  platform::WindowHandle value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value == 0 || value > kLargestXId) return std::nullopt;
  return value;
}

std::optional<HackRun> ParseHackArguments(const std::vector<std::string_view>& arguments,
                                          std::optional<std::string_view> windowVariable) {
  bool root = false;
  std::optional<std::string_view> windowId;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (IsRootSwitch(arguments[i])) {
      root = true;
    } else if (IsWindowIdSwitch(arguments[i])) {
      // The last one counts, as with the daemons' own hacks.
      if (i + 1 == arguments.size())
        return HackRun{0, std::string(arguments[i]) + " needs a window id"};
      windowId = arguments[++i];
    }
  }
  if (!root && !windowId) return std::nullopt;

  if (windowId) {
    if (auto window = ParseWindowId(*windowId)) return HackRun{*window, {}};
    return HackRun{0, Quoted(*windowId) + " is not a window id"};
  }
  // An empty variable counts as unset, as the daemons' own hacks read it.
  if (!windowVariable || windowVariable->empty()) return HackRun{};
  if (auto window = ParseWindowId(*windowVariable)) return HackRun{*window, {}};
  return HackRun{0, "XSCREENSAVER_WINDOW=" + Quoted(*windowVariable) + " is not a window id"};
}

std::string WindowIdText(platform::WindowHandle window) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(window));
  return text;
}

}  // namespace aerolume::host
