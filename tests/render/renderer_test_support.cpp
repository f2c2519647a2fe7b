/*
 * Test helpers for the renderer. Near and Describe compare and print colours. GlTestWindow is a
 * mapped X window with a current GLX context, and it presents by swapping buffers. ReadBackPixel
 * reads the back buffer, and FixtureDataFolder writes fixture skies, the sky list and shaders into
 * a temporary folder. RendererGlTest::Start builds a Renderer over these and runs
 * SetAccumAvailable, InitRenderer and ResizeViewport in that order. FramePixel then draws one
 * frame and returns a pixel read in the present hook.
 */
#include "tests/render/renderer_test_support.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "render/linux/chosen_visual.h"

namespace aerolume::render::testing {

// Compares each channel on its own: (60, 0, 0) and (61, 1, 0) are near with a tolerance of 1, but
// not with 0.
bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(const Rgb& c) {
  std::ostringstream out;
  out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  return out.str();
}

// Returns early if there is no display, no pixel format or no visual, leaving the window and
// context unset. The destructor checks only the display.
GlTestWindow::GlTestWindow(int width, int height) {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) return;
  const int screen = DefaultScreen(display_);
  choice_ = ChoosePixelFormat(display_, screen);
  if (!choice_) return;
  VisualInfoPtr visual = ChosenVisual(display_, *choice_);
  if (!visual) return;
  const Window root = RootWindow(display_, screen);
  colormap_ = XCreateColormap(display_, root, visual->visual, AllocNone);
  XSetWindowAttributes attributes{};
  attributes.colormap = colormap_;
  attributes.border_pixel = 0;
  // With override_redirect the window manager leaves the window as it is.
  attributes.override_redirect = True;
  // StructureNotifyMask is what lets XWindowEvent below receive MapNotify.
  attributes.event_mask = StructureNotifyMask;
  window_ = XCreateWindow(
      display_, root, 0, 0, width, height, 0, visual->depth, InputOutput, visual->visual,
      CWColormap | CWBorderPixel | CWOverrideRedirect | CWEventMask, &attributes);
  XMapWindow(display_, window_);
  XEvent event;
  // Waits until the server has mapped the window, so the context is created on a window that is
  // already shown.
  do {
    XWindowEvent(display_, window_, StructureNotifyMask, &event);
  } while (event.type != MapNotify);
  context_ = CreateCurrentContext(Dc(), *choice_);
}

// Destroys the context before any window, then the extra windows and colormaps, then the main
// ones.
GlTestWindow::~GlTestWindow() {
  if (display_ == nullptr) return;
  DestroyContext(display_, context_);
  for (unsigned long w : extraWindows_) XDestroyWindow(display_, w);
  for (unsigned long c : extraColormaps_) XFreeColormap(display_, c);
  if (window_ != 0) XDestroyWindow(display_, window_);
  if (colormap_ != 0) XFreeColormap(display_, colormap_);
  XCloseDisplay(display_);
}

// Does nothing if the constructor stopped before creating the window.
void GlTestWindow::Present() {
  if (display_ != nullptr && window_ != 0) glXSwapBuffers(display_, window_);
}

// Creates a small window on the first TrueColor visual other than the chosen one, and returns 0 if
// there is none. Windows and colormaps it makes are kept for the destructor.
unsigned long GlTestWindow::MakeOtherVisualWindow() {
  const int screen = DefaultScreen(display_);
  XVisualInfo wanted{};
  wanted.screen = screen;
  int count = 0;
  XVisualInfo* visuals = XGetVisualInfo(display_, VisualScreenMask, &wanted, &count);
  Window w = 0;
  for (int i = 0; i < count && w == 0; ++i) {
    if (visuals[i].visualid == choice_->visualId || visuals[i].c_class != TrueColor) continue;
    const Window root = RootWindow(display_, screen);
    const Colormap colormap = XCreateColormap(display_, root, visuals[i].visual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.colormap = colormap;
    attributes.border_pixel = 0;
    w = XCreateWindow(display_, root, 0, 0, 64, 64, 0, visuals[i].depth, InputOutput,
                      visuals[i].visual, CWColormap | CWBorderPixel, &attributes);
    extraColormaps_.push_back(colormap);
    extraWindows_.push_back(w);
  }
  if (visuals != nullptr) XFree(visuals);
  // XSync makes sure the server has created the window before its id is handed back.
  XSync(display_, False);
  return w;
}

// Reads one pixel of the back buffer, counted from the bottom left, and drops alpha. An alignment
// of 1 means no row padding.
Rgb ReadBackPixel(int x, int y) {
  unsigned char pixel[4] = {0, 0, 0, 0};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  return {pixel[0], pixel[1], pixel[2]};
}

namespace {

// Narrows each int channel to a byte for the header's SolidJpeg.
std::string SolidJpeg(int width, int height, const Rgb& c) {
  return testing::SolidJpeg(width, height, static_cast<unsigned char>(c.r),
                            static_cast<unsigned char>(c.g), static_cast<unsigned char>(c.b));
}

}  // namespace

// path_ ends in a slash, so callers append names straight onto it.
FixtureDataFolder::FixtureDataFolder() : path_(temp_.Path() + "/data/") {
  std::filesystem::create_directories(path_);
}

// Writes a solid background JPEG, one cloud with its alpha image, and scene.xml. The optional Sun
// element names a file that is never written.
void FixtureDataFolder::AddSky(const FixtureSky& sky) {
  const std::string folder = path_ + sky.folder + "/";
  WriteFile(folder + "back.jpg", SolidJpeg(64, 32, sky.background));
  WriteFile(folder + "cloud.jpg", SolidJpeg(16, 16, {255, 255, 255}));
  WriteFile(folder + "cloud_alpha.jpg", SolidJpeg(16, 16, {0, 0, 0}));
  std::string scene = "<?xml version=\"1.0\" ?>\n<Scene>\n  <Back file=\"back.jpg\" />\n";
  if (sky.missingSunFile) scene += "  <Sun file=\"" + *sky.missingSunFile + "\" />\n";
  scene += "  <Clouds>\n    <Cloud file=\"cloud.jpg\" alpha=\"cloud_alpha.jpg\" />\n  </Clouds>\n";
  scene += "</Scene>\n";
  WriteFile(folder + "scene.xml", scene);
}

// Each pair becomes one Scene element, with enabled written as a number.
void FixtureDataFolder::WriteScenarioList(const std::vector<std::pair<std::string, int>>& entries) {
  std::string text = "<?xml version=\"1.0\" ?>\n<Aerolume>\n  <Scenes>\n";
  for (const auto& [folder, enabled] : entries) {
    text += "    <Scene path=\"" + folder + "\" enabled=\"" + std::to_string(enabled) + "\" />\n";
  }
  text += "  </Scenes>\n</Aerolume>\n";
  WriteScenarioText(text);
}

// Replaces any list written before.
void FixtureDataFolder::WriteScenarioText(const std::string& text) {
  WriteFile(path_ + "defaultScenario.xml", text);
}

// A minimal vertex and fragment shader pair that passes the texture coordinate through and samples
// one texture.
void FixtureDataFolder::WriteShaders() {
  WriteFile(path_ + "shaders/ripple.vsh",
            "void main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_Position = ftransform(); }\n");
  WriteFile(path_ + "shaders/ripple.fsh",
            "uniform sampler2D picture;\n"
            "void main() { gl_FragColor = texture2D(picture, gl_TexCoord[0].st); }\n");
}

// For example, (0, 50, -99) at 320 × 200 gives a distance of 199 and a halfHeight of about 237.16.
// ndcY is then about 0.2108, so the row is 121 and the column 160. The casts truncate.
PixelPos ProjectToWindow(double x, double y, double z, int width, int height) {
  // Eye at (0, 0, 100) looking down -z; vertical field of view 100 degrees.
  const double distance = 100.0 - z;
  const double halfHeight = distance * std::tan(50.0 * M_PI / 180.0);
  const double aspect = static_cast<double>(width) / height;
  const double ndcX = x / (halfHeight * aspect);
  const double ndcY = y / halfHeight;
  return {static_cast<int>((ndcX + 1.0) * 0.5 * width),
          static_cast<int>((ndcY + 1.0) * 0.5 * height)};
}

// With changeSkyDuring 0 there are no fades, so a started renderer's first frame already shows its
// sky.
RendererGlTest::RendererGlTest() {
  options.changeSkyDuring = 0;
  options.xSpeed = 50;
  options.zSpeed = 50;
}

// If the ASSERT fails it returns early, leaving renderer null.
void RendererGlTest::Start() {
  ASSERT_TRUE(window.Ok()) << "no GL window on $DISPLAY";
  // Layouts vary from run to run as in the saver: the fixture clouds never hide what is looked at.
  renderer = std::make_unique<Renderer>(settings::SettingsFolders{data.Path()}, options, boxes,
                                        window, settings::ClockSeed());
  renderer->SetAccumAvailable(SetupPixelFormat(window.Dc(), window.Choice(), boxes));
  renderer->InitRenderer();
  renderer->ResizeViewport(kWidth, kHeight);
}

// The hook writes into seen by reference, so it is cleared before seen goes out of scope.
Rgb RendererGlTest::FramePixel(int x, int y) {
  Rgb seen;
  renderer->SetPresentHook([&] { seen = ReadBackPixel(x, y); });
  renderer->RenderFrame();
  renderer->SetPresentHook(nullptr);
  return seen;
}

}  // namespace aerolume::render::testing
