// Textures and the picture readers behind them.
//
// Pictures come out of the readers bottom row first, so that texture coordinate t = 0 is the
// picture's bottom edge. Every reader reports its failures in a message box and yields no picture;
// a Texture without a picture keeps name 0 and its quad shows a plain colour.
#pragma once

#include <cstddef>
#include <string>

#include "render/cloud_shape.h"
#include "render/jpeg_reader.h"
#include "render/tga_reader.h"

namespace aerolume::platform {
class MessageBoxes;
}

namespace aerolume::render {

// One OpenGL texture; the texture makers and Release need a current GL context (Release does
// nothing while name is 0, so a Texture without a picture can be dropped anywhere). The decoded
// pixels live only until they are uploaded.
class Texture {
 public:
  Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture() { Release(); }

  void LoadJpeg(const std::string& path, platform::MessageBoxes& boxes);  // background
  void LoadJpegWithAlpha(const std::string& colourPath, const std::string& opacityPath,
                         platform::MessageBoxes& boxes);                 // clouds
  void LoadTga(const std::string& path, platform::MessageBoxes& boxes);  // sun
  // One opaque white texel, filtered like the pictures: a quad drawn with it shows its plain colour
  // exactly as with no texture, but through the same GL state as the pictures' quads, which spares
  // a software GL compiling its shaders for a second state.
  void LoadPlainWhite();
  void Bind() const;
  void Release();

  // What the picture became in GL: the size of level 0 and the bytes of every level uploaded
  // (4 bytes a texel); zeros without a picture.
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::size_t UploadedBytes() const { return uploadedBytes_; }
  // Where the picture can show: unknown (all of it may) unless its maker looked, as the cloud
  // maker does.
  const CloudShape& VisibleShape() const { return visibleShape_; }

  unsigned int name = 0;  // the GL texture name (a GLuint); 0: no picture

 private:
  // Records the size and bytes of the levels the bound texture now holds.
  void NoteUpload();

  int width_ = 0, height_ = 0;
  std::size_t uploadedBytes_ = 0;
  CloudShape visibleShape_;
};

}  // namespace aerolume::render
