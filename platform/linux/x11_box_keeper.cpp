// The box keeper's thread speaks XCB, not Xlib: each request's error comes back to the request's
// caller or as an event, never to Xlib's process-wide error handler, which the program's own
// thread and the toolkit's loop set and rely on meanwhile.
#include "platform/linux/x11_box_keeper.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace aerolume::platform {
namespace {

// How far below a top-level window a manager may put the box: its frame, a plate inside the
// frame, the box.
constexpr int kFrameDepth = 3;
// How long a manager has to act on the request to activate the box before the box takes the focus
// itself: one still starting may not manage the box at all.
constexpr std::chrono::milliseconds kManagerFocusWait{1000};

template <typename T>
struct FreeReply {
  void operator()(T* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply<T>>;

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The value of a property of 32-bit items, or nothing when the window lacks it.
std::optional<std::vector<std::uint32_t>> Cardinals(xcb_connection_t* connection,
                                                    xcb_window_t window, xcb_atom_t property,
                                                    xcb_atom_t type, std::uint32_t count) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr));
  if (!reply || reply->format != 32 || reply->type != type) return std::nullopt;
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return std::vector<std::uint32_t>(values,
                                    values + xcb_get_property_value_length(reply.get()) / 4);
}

std::optional<std::string> Text(xcb_connection_t* connection, xcb_window_t window,
                                xcb_atom_t property) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_STRING, 0, 256),
      nullptr));
  if (!reply || reply->format != 8 || reply->type != XCB_ATOM_STRING) return std::nullopt;
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     xcb_get_property_value_length(reply.get()));
}

// A window's children from the bottom of the stack up, and its parent.
struct Tree {
  xcb_window_t parent = XCB_WINDOW_NONE;
  std::vector<xcb_window_t> children;
};
std::optional<Tree> QueryTree(xcb_connection_t* connection, xcb_window_t window) {
  const Reply<xcb_query_tree_reply_t> reply(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
  if (!reply) return std::nullopt;
  const xcb_window_t* children = xcb_query_tree_children(reply.get());
  return Tree{reply->parent, {children, children + xcb_query_tree_children_length(reply.get())}};
}

std::string HostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

}  // namespace

struct X11BoxKeeper::Watch {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = XCB_WINDOW_NONE;
  xcb_window_t saver = XCB_WINDOW_NONE;
  std::uint32_t userTime = 0;
  std::uint32_t pid = static_cast<std::uint32_t>(getpid());
  std::string host = HostName();
  xcb_atom_t pidAtom = XCB_ATOM_NONE, machineAtom = XCB_ATOM_NONE;
  xcb_atom_t activeWindowAtom = XCB_ATOM_NONE, supportedAtom = XCB_ATOM_NONE;
  xcb_atom_t wmCheckAtom = XCB_ATOM_NONE;
  // The box on the screen: the top-level window that holds it (its manager's frame, or itself),
  // and the box's own window. None while no box is shown.
  xcb_window_t top = XCB_WINDOW_NONE, box = XCB_WINDOW_NONE;
  // When to look whether the manager gave the box the focus; none when nothing was asked of it.
  std::optional<std::chrono::steady_clock::time_point> focusDue;

  ~Watch() {
    if (connection) xcb_disconnect(connection);
  }

  bool Connect(const std::string& display);
  std::uint32_t ServerTime();
  void Run(int stopFd);
  void Handle(const xcb_generic_event_t& event);
  void OnTopLevelMapped(xcb_window_t window);
  xcb_window_t FindBox(xcb_window_t window, int depth);
  bool IsBox(xcb_window_t window);
  void KeepSaverBelowBox();
  void GiveFocusToBox();
  int MsUntilFocusDue() const;
  void TakeFocusIfStillElsewhere();
  bool FocusIsInBox();
  bool ManagerActivatesWindows();
};

bool X11BoxKeeper::Watch::Connect(const std::string& display) {
  int screenNumber = 0;
  connection = xcb_connect(display.c_str(), &screenNumber);
  if (xcb_connection_has_error(connection)) return false;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  if (!screens.rem) return false;
  root = screens.data->root;
  pidAtom = InternAtom(connection, "_NET_WM_PID");
  machineAtom = InternAtom(connection, "WM_CLIENT_MACHINE");
  activeWindowAtom = InternAtom(connection, "_NET_ACTIVE_WINDOW");
  supportedAtom = InternAtom(connection, "_NET_SUPPORTED");
  wmCheckAtom = InternAtom(connection, "_NET_SUPPORTING_WM_CHECK");
  // Before any other event is selected: ServerTime waits for an event of its own.
  if (userTime == 0) userTime = ServerTime();
  // Every top-level window's mapping and restacking; the round trip makes sure that the server
  // selected it before the box can come.
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  const Reply<xcb_get_input_focus_reply_t> sync(
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  return sync != nullptr;
}

// The server's time now: the time stamp of a property change on a window of our own.
std::uint32_t X11BoxKeeper::Watch::ServerTime() {
  const xcb_window_t window = xcb_generate_id(connection);
  const std::uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
  xcb_create_window(connection, 0, window, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                      8, 0, nullptr);
  xcb_flush(connection);
  std::uint32_t time = XCB_CURRENT_TIME;
  // The only events selected are this window's; an error ends the wait as well.
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    const bool found = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
    const bool failed = event->response_type == 0;
    if (found) time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
    std::free(event);
    if (found || failed) break;
  }
  xcb_destroy_window(connection, window);
  return time;
}

void X11BoxKeeper::Watch::Run(int stopFd) {
  pollfd watched[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {stopFd, POLLIN, 0}};
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      Handle(*event);
      std::free(event);
    }
    if (xcb_connection_has_error(connection)) return;
    watched[0].revents = watched[1].revents = 0;
    const int ready = poll(watched, 2, MsUntilFocusDue());
    if (ready < 0 && errno != EINTR) return;
    if (watched[1].revents) return;
    if (ready == 0) TakeFocusIfStillElsewhere();
  }
}

void X11BoxKeeper::Watch::Handle(const xcb_generic_event_t& event) {
  switch (event.response_type & 0x7f) {
    case XCB_MAP_NOTIFY: {
      const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
      if (map.event == root && map.window != saver) OnTopLevelMapped(map.window);
      break;
    }
    case XCB_CONFIGURE_NOTIFY:
    case XCB_CIRCULATE_NOTIFY:
      // Someone restacked a top-level window: a manager its frames, or the program its saver.
      if (top) KeepSaverBelowBox();
      break;
    case XCB_UNMAP_NOTIFY:
      if (reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window == top) top = box = 0;
      break;
    case XCB_DESTROY_NOTIFY:
      if (reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == top) top = box = 0;
      break;
    default: break;  // errors included: a window that went while we looked at it
  }
}

void X11BoxKeeper::Watch::OnTopLevelMapped(xcb_window_t window) {
  const xcb_window_t found = FindBox(window, kFrameDepth);
  if (!found) return;
  top = window;
  box = found;
  KeepSaverBelowBox();
  GiveFocusToBox();
}

// The box in `window` or below it, topmost first; none when there is no window of ours there.
xcb_window_t X11BoxKeeper::Watch::FindBox(xcb_window_t window, int depth) {
  if (IsBox(window)) return window;
  if (depth == 0) return XCB_WINDOW_NONE;
  const std::optional<Tree> tree = QueryTree(connection, window);
  if (!tree) return XCB_WINDOW_NONE;
  for (auto child = tree->children.rbegin(); child != tree->children.rend(); ++child) {
    if (const xcb_window_t found = FindBox(*child, depth - 1)) return found;
  }
  return XCB_WINDOW_NONE;
}

// A shown window that this process made for a manager to handle. The toolkit's helper windows
// that it maps out of sight are override-redirect, like the saver's.
bool X11BoxKeeper::Watch::IsBox(xcb_window_t window) {
  const auto windowPid = Cardinals(connection, window, pidAtom, XCB_ATOM_CARDINAL, 1);
  if (!windowPid || windowPid->size() != 1 || windowPid->front() != pid) return false;
  // A process of the same number on another machine showing on the same display is not us.
  const std::optional<std::string> machine = Text(connection, window, machineAtom);
  if (machine && *machine != host) return false;
  const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr));
  return attributes && !attributes->override_redirect &&
         attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

void X11BoxKeeper::Watch::KeepSaverBelowBox() {
  const std::optional<Tree> tree = QueryTree(connection, root);
  if (!tree) return;
  const std::vector<xcb_window_t>& order = tree->children;
  const auto boxAt = std::find(order.begin(), order.end(), top);
  if (boxAt == order.end()) {
    top = box = 0;  // gone before we heard of it
    return;
  }
  if (boxAt != order.begin() && *(boxAt - 1) == saver) return;
  const std::uint32_t values[] = {top, XCB_STACK_MODE_BELOW};
  xcb_configure_window(connection, saver, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                       values);
  xcb_flush(connection);
}

void X11BoxKeeper::Watch::GiveFocusToBox() {
  if (FocusIsInBox()) return;
  if (ManagerActivatesWindows()) {
    // Asked as an application, with the time of the user's last input to us.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = box;
    message.type = activeWindowAtom;
    message.data.data32[0] = 1;
    message.data.data32[1] = userTime;
    message.data.data32[2] = XCB_WINDOW_NONE;  // the saver's window is no window the manager knows
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    focusDue = std::chrono::steady_clock::now() + kManagerFocusWait;
  } else {
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, box, XCB_CURRENT_TIME);
  }
  xcb_flush(connection);
}

// The poll's timeout: -1 (none) while nothing is due.
int X11BoxKeeper::Watch::MsUntilFocusDue() const {
  if (!focusDue) return -1;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(*focusDue - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

void X11BoxKeeper::Watch::TakeFocusIfStillElsewhere() {
  focusDue.reset();
  if (!box || FocusIsInBox()) return;
  xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, box, XCB_CURRENT_TIME);
  xcb_flush(connection);
}

bool X11BoxKeeper::Watch::FocusIsInBox() {
  const Reply<xcb_get_input_focus_reply_t> focus(
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  if (!focus) return false;
  for (xcb_window_t window = focus->focus;
       window > XCB_INPUT_FOCUS_POINTER_ROOT && window != root;) {
    if (window == top) return true;
    const std::optional<Tree> tree = QueryTree(connection, window);
    if (!tree) return false;
    window = tree->parent;
  }
  return false;
}

// A manager runs (its check window names itself) and takes requests to activate a window.
bool X11BoxKeeper::Watch::ManagerActivatesWindows() {
  const auto check = Cardinals(connection, root, wmCheckAtom, XCB_ATOM_WINDOW, 1);
  if (!check || check->size() != 1) return false;
  const auto itself = Cardinals(connection, check->front(), wmCheckAtom, XCB_ATOM_WINDOW, 1);
  if (!itself || itself->size() != 1 || itself->front() != check->front()) return false;
  const auto supported = Cardinals(connection, root, supportedAtom, XCB_ATOM_ATOM, 1024);
  return supported &&
         std::find(supported->begin(), supported->end(), activeWindowAtom) != supported->end();
}

X11BoxKeeper::X11BoxKeeper(const std::string& display, unsigned long saver, std::uint32_t userTime)
    : saver_(saver), watch_(std::make_unique<Watch>()) {
  watch_->saver = static_cast<xcb_window_t>(saver);
  watch_->userTime = userTime;
  stopFd_ = eventfd(0, EFD_CLOEXEC);
  if (stopFd_ < 0 || !watch_->Connect(display)) {
    watch_.reset();
    return;
  }
  thread_ = std::thread([watch = watch_.get(), stopFd = stopFd_] { watch->Run(stopFd); });
}

X11BoxKeeper::~X11BoxKeeper() {
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(stopFd_, &one, sizeof one);
    thread_.join();
  }
  if (stopFd_ >= 0) close(stopFd_);
}

}  // namespace aerolume::platform
