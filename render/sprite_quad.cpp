#include "render/sprite_quad.h"

#include <GL/gl.h>

#include "render/cloud_picture.h"
#include "render/texture.h"

namespace aerolume::render {

namespace {

// The quad's colour, and its picture or none.
void ColourAndBind(const SpriteQuad& quad) {
  glColor4f(quad.r, quad.g, quad.b, quad.a);
  if (quad.texture != nullptr) {
    quad.texture->Bind();
  } else {
    glBindTexture(GL_TEXTURE_2D, 0);
  }
}

}  // namespace

// Gives the quad its picture, centre and size; its colour stays.
void SpriteQuad::Set(const Texture* tex, float cx, float cy, float cz, float w, float h) {
  texture = tex;
  x = cx;
  y = cy;
  z = cz;
  width = w;
  height = h;
}

// Moves the quad's centre.
void SpriteQuad::SetPosition(float cx, float cy, float cz) {
  x = cx;
  y = cy;
  z = cz;
}

// Draws the quad in its colour; t = 0 is the bottom edge, matching the readers' bottom-first rows.
void SpriteQuad::Draw() const {
  ColourAndBind(*this);
  const float hw = width * 0.5f;
  const float hh = height * 0.5f;
  glBegin(GL_QUADS);
  glTexCoord2f(1, 0);
  glVertex3f(x + hw, y - hh, z);
  glTexCoord2f(1, 1);
  glVertex3f(x + hw, y + hh, z);
  glTexCoord2f(0, 1);
  glVertex3f(x - hw, y + hh, z);
  glTexCoord2f(0, 0);
  glVertex3f(x - hw, y - hh, z);
  glEnd();
}

// The corners of the part sit where the whole quad shows those texture coordinates.
void SpriteQuad::DrawPart(const TexCoordRect& part) const {
  ColourAndBind(*this);
  const float left = x - width * 0.5f, bottom = y - height * 0.5f;
  const float x0 = left + part.s0 * width, x1 = left + part.s1 * width;
  const float y0 = bottom + part.t0 * height, y1 = bottom + part.t1 * height;
  glBegin(GL_QUADS);
  glTexCoord2f(part.s1, part.t0);
  glVertex3f(x1, y0, z);
  glTexCoord2f(part.s1, part.t1);
  glVertex3f(x1, y1, z);
  glTexCoord2f(part.s0, part.t1);
  glVertex3f(x0, y1, z);
  glTexCoord2f(part.s0, part.t0);
  glVertex3f(x0, y0, z);
  glEnd();
}

}  // namespace aerolume::render
