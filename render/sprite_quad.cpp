#include "render/sprite_quad.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>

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

// The part's corners projected to the window, widened by a pixel: the scissor box then holds every
// pixel whose centre lies in the part, whatever the rounding of either projection.
void SpriteQuad::DrawPart(const TexCoordRect& part) const {
  if (part.Empty()) return;
  if (part.Whole()) {
    Draw();
    return;
  }
  GLint viewport[4];
  GLdouble modelView[16], projection[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  const double left = x - width * 0.5, bottom = y - height * 0.5;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, depth = 0;
  if (!gluProject(left + part.s0 * width, bottom + part.t0 * height, z, modelView, projection, viewport, &x0,
                  &y0, &depth) ||
      !gluProject(left + part.s1 * width, bottom + part.t1 * height, z, modelView, projection, viewport, &x1,
                  &y1, &depth)) {
    Draw();  // in the eye's plane: no projection to cut by
    return;
  }
  // Nothing outside the viewport is drawn anyway; clamping there keeps the numbers small.
  std::array<double, 4> box = {std::floor(std::min(x0, x1)) - 1, std::floor(std::min(y0, y1)) - 1,
                               std::ceil(std::max(x0, x1)) + 1, std::ceil(std::max(y0, y1)) + 1};
  std::array<double, 4> limit = {static_cast<double>(viewport[0]), static_cast<double>(viewport[1]),
                                 static_cast<double>(viewport[0]) + viewport[2],
                                 static_cast<double>(viewport[1]) + viewport[3]};
  const bool outerOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  GLint outer[4];
  glGetIntegerv(GL_SCISSOR_BOX, outer);
  if (outerOn) {
    limit = {std::max(limit[0], static_cast<double>(outer[0])), std::max(limit[1], static_cast<double>(outer[1])),
             std::min(limit[2], static_cast<double>(outer[0]) + outer[2]),
             std::min(limit[3], static_cast<double>(outer[1]) + outer[3])};
  }
  box = {std::max(box[0], limit[0]), std::max(box[1], limit[1]), std::min(box[2], limit[2]),
         std::min(box[3], limit[3])};
  if (box[2] <= box[0] || box[3] <= box[1]) return;  // the part is off the screen

  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(box[0]), static_cast<GLint>(box[1]), static_cast<GLsizei>(box[2] - box[0]),
            static_cast<GLsizei>(box[3] - box[1]));
  Draw();
  glScissor(outer[0], outer[1], outer[2], outer[3]);
  if (!outerOn) glDisable(GL_SCISSOR_TEST);
}

}  // namespace aerolume::render
