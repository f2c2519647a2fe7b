// Showing a finished frame is the job of whoever owns the window: the renderer draws each frame
// into the back buffer and then hands it over here. The saver's window swaps its GLX buffers, the
// configuration window's preview swaps its toolkit view, the tools and tests swap their own
// windows.
#pragma once

namespace aerolume::render {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Shows the frame the back buffer holds, with the renderer's GL context current.
  virtual void Present() = 0;
};

}  // namespace aerolume::render
