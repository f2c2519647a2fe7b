// aerolume-glx-floor: the least a GL program must do on this display before its first frame, and
// the memory that takes; the floor for the saver's start and its peak memory.
//
//   aerolume-glx-floor [--draw [--glsl]] [FRAMES]   (default 1)
//
// Opens $DISPLAY, takes a double-buffered RGBA window config, creates a window covering the screen
// as the full-screen saver does, makes a context current, maps the window and presents FRAMES
// cleared frames. With --draw each frame also draws one small textured, blended quad: the least
// that makes Mesa's software rasteriser compile a shader, which drawing anything costs. With --glsl
// one small GLSL vertex shader is compiled after the first frame as well: the least a program that
// prepares a GLSL program pays (Mesa's GLSL compiler sets itself up on its first compile). Each
// step is marked in the start log ($AEROLUME_START_LOG, render/start_log.h); at the end the peak
// resident memory is printed as "VmHWM <kB>".
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/environment.h"
#include "render/start_log.h"

namespace {

long PeakResidentKb() {
  char status[4096] = {};
  if (std::FILE* file = std::fopen("/proc/self/status", "r")) {
    status[std::fread(status, 1, sizeof status - 1, file)] = '\0';
    std::fclose(file);
  }
  const char* line = std::strstr(status, "VmHWM:");
  return line ? std::strtol(line + 6, nullptr, 10) : 0;
}

// A GL 2.0 entry point: they are not part of libGL's fixed interface, so they come through
// glXGetProcAddress.
template <typename Function>
Function Entry(const char* name) {
  return reinterpret_cast<Function>(glXGetProcAddress(reinterpret_cast<const GLubyte*>(name)));
}

void CompileOneGlslShader(aerolume::render::StartLog& log) {
  const auto create = Entry<PFNGLCREATESHADERPROC>("glCreateShader");
  const auto source = Entry<PFNGLSHADERSOURCEPROC>("glShaderSource");
  const auto compile = Entry<PFNGLCOMPILESHADERPROC>("glCompileShader");
  const auto remove = Entry<PFNGLDELETESHADERPROC>("glDeleteShader");
  if (create == nullptr || source == nullptr || compile == nullptr || remove == nullptr) return;
  const char* text = "#version 110\nvoid main() { gl_Position = ftransform(); }\n";
  const GLuint shader = create(GL_VERTEX_SHADER);
  source(shader, 1, &text, nullptr);
  compile(shader);
  remove(shader);
  log.Mark("GLSL shader compiled");
}

}  // namespace

int main(int argc, char** argv) {
  aerolume::render::StartLog log(aerolume::platform::ReadEnvironment().startLog);
  log.Mark("main");
  bool draw = false, glsl = false;
  int frames = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--draw") == 0) {
      draw = true;
    } else if (std::strcmp(argv[i], "--glsl") == 0) {
      glsl = true;
    } else {
      frames = std::atoi(argv[i]);
    }
  }

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "aerolume-glx-floor: cannot open the display\n");
    return 1;
  }
  log.Mark("display open");
  const int screen = DefaultScreen(display);
  const int wanted[] = {GLX_X_RENDERABLE,
                        True,
                        GLX_DRAWABLE_TYPE,
                        GLX_WINDOW_BIT,
                        GLX_RENDER_TYPE,
                        GLX_RGBA_BIT,
                        GLX_DOUBLEBUFFER,
                        True,
                        GLX_RED_SIZE,
                        8,
                        GLX_GREEN_SIZE,
                        8,
                        GLX_BLUE_SIZE,
                        8,
                        None};
  int count = 0;
  GLXFBConfig* configs = glXChooseFBConfig(display, screen, wanted, &count);
  XVisualInfo* visual =
      configs != nullptr && count > 0 ? glXGetVisualFromFBConfig(display, configs[0]) : nullptr;
  if (visual == nullptr) {
    std::fprintf(stderr, "aerolume-glx-floor: no double-buffered RGBA config\n");
    return 1;
  }
  log.Mark("pixel format chosen");

  const Window root = RootWindow(display, screen);
  XSetWindowAttributes attributes{};
  attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
  attributes.override_redirect = True;
  const Window window = XCreateWindow(display, root, 0, 0, DisplayWidth(display, screen),
                                      DisplayHeight(display, screen), 0, visual->depth, InputOutput,
                                      visual->visual, CWColormap | CWOverrideRedirect, &attributes);
  log.Mark("window created");
  GLXContext context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
  if (context == nullptr || !glXMakeCurrent(display, window, context)) {
    std::fprintf(stderr, "aerolume-glx-floor: no GL context\n");
    return 1;
  }
  log.Mark("GL context current");
  XMapRaised(display, window);
  XSync(display, False);

  GLuint texture = 0;
  if (draw) {
    const unsigned char texel[4] = {255, 255, 255, 128};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  for (int i = 0; i < frames; ++i) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (draw) {
      glBegin(GL_QUADS);
      glTexCoord2f(0, 0);
      glVertex2f(-0.1f, -0.1f);
      glTexCoord2f(1, 0);
      glVertex2f(0.1f, -0.1f);
      glTexCoord2f(1, 1);
      glVertex2f(0.1f, 0.1f);
      glTexCoord2f(0, 1);
      glVertex2f(-0.1f, 0.1f);
      glEnd();
    }
    glFlush();
    glXSwapBuffers(display, window);
    if (i == 0) log.Mark("first frame presented");
    if (i == 0 && glsl) CompileOneGlslShader(log);
  }
  std::printf("VmHWM %ld\n", PeakResidentKb());

  if (texture != 0) glDeleteTextures(1, &texture);
  glXMakeCurrent(display, None, nullptr);
  glXDestroyContext(display, context);
  XDestroyWindow(display, window);
  XFree(visual);
  XFree(configs);
  XCloseDisplay(display);
  return 0;
}
