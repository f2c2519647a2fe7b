#include "render/sprite_quad.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <vector>

#include "render/cloud_shape.h"
#include "render/texture.h"

namespace aerolume::render {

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
  glColor4f(r, g, b, a);
  if (texture != nullptr) {
    texture->Bind();
  } else {
    glBindTexture(GL_TEXTURE_2D, 0);
  }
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

// The quad's corners projected to the window tell where every texture coordinate lands; the
// picture's shape turns that into the boxes to draw in.
void SpriteQuad::DrawCut(const CloudShape& shape) const {
  if (!shape.Known()) {
    Draw();
    return;
  }
  GLint viewport[4];
  GLdouble modelView[16], projection[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  QuadOnWindow onWindow;
  double depth = 0;
  if (!gluProject(x - width * 0.5, y - height * 0.5, z, modelView, projection, viewport,
                  &onWindow.x0, &onWindow.y0, &depth) ||
      !gluProject(x + width * 0.5, y + height * 0.5, z, modelView, projection, viewport,
                  &onWindow.x1, &onWindow.y1, &depth)) {
    Draw();  // in the eye's plane: no projection to cut by
    return;
  }
  const bool outerOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  GLint outer[4];
  glGetIntegerv(GL_SCISSOR_BOX, outer);
  WindowBox clip{viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3]};
  if (outerOn) {
    clip = {std::max(clip.x0, outer[0]), std::max(clip.y0, outer[1]),
            std::min(clip.x1, outer[0] + outer[2]), std::min(clip.y1, outer[1] + outer[3])};
  }
  const std::vector<WindowBox> boxes = shape.CutBoxes(onWindow, clip, kCloudBandRows);
  if (boxes.empty()) return;
  glEnable(GL_SCISSOR_TEST);
  for (const WindowBox& box : boxes) {
    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    Draw();
  }
  glScissor(outer[0], outer[1], outer[2], outer[3]);
  if (!outerOn) glDisable(GL_SCISSOR_TEST);
}

}  // namespace aerolume::render
