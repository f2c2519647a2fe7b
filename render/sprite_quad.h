// A viewer-facing, axis-aligned, textured and coloured rectangle.
#pragma once

namespace aerolume::render {

class Texture;
class CloudShape;

struct SpriteQuad {
  float x = 0, y = 0, z = 0;  // centre, world units
  float width = 1, height = 1;
  float r = 1, g = 1, b = 1, a = 1;
  const Texture* texture = nullptr;  // not owned; none shows the plain colour

  void Set(const Texture* tex, float cx, float cy, float cz, float w, float h);  // colour unchanged
  void SetPosition(float cx, float cy, float cz);
  void Draw() const;  // one GL_QUADS primitive, counter-clockwise seen from the eye
  // Draw, cut by the scissor test to the window pixels where the quad's picture, of the given
  // shape, can show (CloudShape::CutBoxes): every pixel drawn gets exactly what Draw gives it.
  // Needs the matrices and the viewport the quad is drawn with and leaves the scissor state as
  // it found it; a scissor box already set (one monitor's area) still holds.
  void DrawCut(const CloudShape& shape) const;
};

}  // namespace aerolume::render
