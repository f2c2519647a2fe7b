// A viewer-facing, axis-aligned, textured and coloured rectangle.
#pragma once

namespace aerolume::render {

class Texture;
struct TexCoordRect;

struct SpriteQuad {
  float x = 0, y = 0, z = 0;  // centre, world units
  float width = 1, height = 1;
  float r = 1, g = 1, b = 1, a = 1;
  const Texture* texture = nullptr;  // not owned; none shows the plain colour

  void Set(const Texture* tex, float cx, float cy, float cz, float w, float h);  // colour unchanged
  void SetPosition(float cx, float cy, float cz);
  void Draw() const;  // one GL_QUADS primitive, counter-clockwise seen from the eye
  // Draw, with the fragments cut by the scissor test to the window pixels where the texture
  // coordinates of part show. The quad faces the viewer, so the part is an axis-aligned rectangle
  // on the screen too. The vertices stay those of Draw: pixels drawn get exactly what Draw gives
  // them (smaller quads would be interpolated with other rounding). Needs the matrices and the
  // viewport the quad is drawn with; a scissor box already set (one monitor's area) still holds.
  void DrawPart(const TexCoordRect& part) const;
};

}  // namespace aerolume::render
