#include "render/texture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "render/cloud_picture.h"

namespace aerolume::render {
namespace {

// Creates the GL texture for name and binds it. Rows are packed: 3-byte pixels of an odd width
// would otherwise be read with padding GL assumes, past the end of the picture.
void CreateBound(unsigned int& name) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
}

bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Whether gluBuild2DMipmaps would give the picture to GL at its own size, so that its level 0 is
// the picture itself: GLU keeps sides that are powers of two as long as level 1 of that size
// passes its proxy test against the GL's limits, and halves them otherwise.
bool MipmapsKeepSize(int width, int height) {
  if (!PowerOfTwo(width) || !PowerOfTwo(height)) return false;
  glTexImage2D(GL_PROXY_TEXTURE_2D, 1, 4, width > 1 ? width / 2 : 1, height > 1 ? height / 2 : 1, 0,
               GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  GLint proxyWidth = 0;
  glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &proxyWidth);
  return proxyWidth != 0;
}

}  // namespace

// The background, sampled with GL_LINEAR and so never through mipmaps: only the level that is
// drawn is made. A picture whose sides are not powers of two still goes through
// gluBuild2DMipmaps, whose scaling to powers of two is what the sky has always shown.
void Texture::LoadJpeg(const std::string& path, platform::MessageBoxes& boxes) {
  Release();
  const auto image = ReadJpeg(path, boxes);
  if (!image) return;
  CreateBound(name);
  if (MipmapsKeepSize(image->width, image->height)) {
    glTexImage2D(GL_TEXTURE_2D, 0, 4, image->width, image->height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image->pixels.data());
  } else {
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, image->width, image->height, GL_RGB, GL_UNSIGNED_BYTE,
                      image->pixels.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  NoteUpload();
}

// The clouds: colour and opacity pictures of one size merged into RGBA, uploaded at their size,
// with the part of the picture that can show.
void Texture::LoadJpegWithAlpha(const std::string& colourPath, const std::string& opacityPath,
                                platform::MessageBoxes& boxes) {
  Release();
  CloudPicture picture;
  if (!picture.Read(colourPath, opacityPath, boxes)) return;
  CreateBound(name);
  glTexImage2D(GL_TEXTURE_2D, 0, 4, picture.Width(), picture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture.Rgba().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The wrap mode stays GL_REPEAT, which the shape allows for.
  visibleShape_ = picture.Shape();
  NoteUpload();
}

// The sun: a TGA with or without its own alpha, uploaded at its size.
void Texture::LoadTga(const std::string& path, platform::MessageBoxes& boxes) {
  Release();
  TgaImage image;
  if (!ReadTga(path, image, boxes)) return;
  CreateBound(name);
  glTexImage2D(GL_TEXTURE_2D, 0, 4, image.width, image.height, 0, image.format, GL_UNSIGNED_BYTE,
               image.pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  NoteUpload();
}

void Texture::LoadPlainWhite() {
  Release();
  const unsigned char white[4] = {255, 255, 255, 255};
  CreateBound(name);
  glTexImage2D(GL_TEXTURE_2D, 0, 4, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  NoteUpload();
}

// Makes this texture the current 2D texture; name 0 unbinds, showing the quad's plain colour.
void Texture::Bind() const { glBindTexture(GL_TEXTURE_2D, name); }

// Deletes the GL texture, leaving the Texture without a picture.
void Texture::Release() {
  width_ = height_ = 0;
  uploadedBytes_ = 0;
  visibleShape_ = {};
  if (name == 0) return;
  glDeleteTextures(1, &name);
  name = 0;
}

void Texture::NoteUpload() {
  uploadedBytes_ = 0;
  for (GLint level = 0;; ++level) {
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    if (width <= 0 || height <= 0) break;
    if (level == 0) {
      width_ = width;
      height_ = height;
    }
    uploadedBytes_ += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  }
}

}  // namespace aerolume::render
