// InitRenderer's one-time set-up: fixed GL state, the OpenGL 2.0 line and the ripple program,
// which follows the first frame that shows the sky.
#include <GL/glew.h>

#include <string>

#include "tests/render/renderer_test_support.h"

namespace aerolume::render::testing {
namespace {

using RendererInitTest = RendererGlTest;

TEST_F(RendererInitTest, SetsFixedStateForTheFrames) {
  data.AddSky({"sky", {10, 20, 30}, std::nullopt});
  data.WriteScenarioList({{"sky", 1}});
  data.WriteShaders();
  Start();

  for (GLenum capability : {GL_LIGHTING, GL_LIGHT0, GL_COLOR_MATERIAL, GL_TEXTURE_2D, GL_BLEND}) {
    EXPECT_TRUE(glIsEnabled(capability)) << "capability 0x" << std::hex << capability;
  }
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  GLint value = 0;
  glGetIntegerv(GL_SHADE_MODEL, &value);
  EXPECT_EQ(value, GL_FLAT);
  glGetIntegerv(GL_BLEND_SRC, &value);
  EXPECT_EQ(value, GL_SRC_ALPHA);
  glGetIntegerv(GL_BLEND_DST, &value);
  EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
}

// The ripple program is never drawn with, so it waits until the first frame that shows the sky
// has been presented; the line on standard output still comes from InitRenderer.
struct RippleCase {
  const char* name;
  bool skyEnabled;
  int changeSkyDuring;
  int framesWithoutProgram;  // frames presented before the program exists
};

class RendererRippleTest : public RendererGlTest,
                           public ::testing::WithParamInterface<RippleCase> {};

TEST_P(RendererRippleTest, PreparesRippleProgramAfterTheFirstSkyFrame) {
  data.AddSky({"sky", {10, 20, 30}, std::nullopt});
  data.AddSky({"other", {30, 20, 10}, std::nullopt});
  data.WriteScenarioList(
      {{"sky", GetParam().skyEnabled ? 1 : 0}, {"other", GetParam().skyEnabled ? 1 : 0}});
  data.WriteShaders();
  options.changeSkyDuring = GetParam().changeSkyDuring;
  ::testing::internal::CaptureStdout();
  Start();
  for (int frame = 0; frame < GetParam().framesWithoutProgram; ++frame) {
    EXPECT_EQ(renderer->RippleProgram(), 0u) << "before frame " << frame + 1;
    renderer->RenderFrame();
  }
  EXPECT_EQ(renderer->RippleProgram(), 0u);
  renderer->RenderFrame();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Ready for OpenGL 2.0\n");

  const GLuint program = renderer->RippleProgram();
  ASSERT_NE(program, 0u);
  ASSERT_TRUE(glIsProgram(program));
  GLint linked = 0, shaders = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  glGetProgramiv(program, GL_ATTACHED_SHADERS, &shaders);
  EXPECT_EQ(linked, GL_TRUE);
  EXPECT_EQ(shaders, 2);
  GLint current = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  EXPECT_EQ(current, 0) << "frames use the fixed-function pipeline";
  renderer->RenderFrame();
  EXPECT_EQ(renderer->RippleProgram(), program) << "prepared once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RendererRippleTest,
    ::testing::Values(
        // The first frame shows the sky at once.
        RippleCase{"SkyChangesOff", true, 0, 0},
        // The first frame is black under the fade-in; the second shows the sky at 1% through it.
        RippleCase{"SkyChangesOn", true, 1, 1},
        // No sky will ever show: the first frame is as good as any.
        RippleCase{"NoSkyEnabled", false, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct MissingShaderCase {
  const char* name;
  const char* remove;    // relative to the data folder
  const char* truncate;  // emptied, relative to the data folder
};

class RendererMissingShaderTest : public RendererGlTest,
                                  public ::testing::WithParamInterface<MissingShaderCase> {};

TEST_P(RendererMissingShaderTest, NoProgramAndNoBox) {
  data.AddSky({"sky", {10, 20, 30}, std::nullopt});
  data.WriteScenarioList({{"sky", 1}});
  data.WriteShaders();
  if (*GetParam().remove) std::filesystem::remove(data.Path() + GetParam().remove);
  if (*GetParam().truncate) WriteFile(data.Path() + GetParam().truncate, std::string());
  ::testing::internal::CaptureStdout();
  Start();
  renderer->RenderFrame();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Ready for OpenGL 2.0\n");
  EXPECT_EQ(renderer->RippleProgram(), 0u);
  EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RendererMissingShaderTest,
    ::testing::Values(MissingShaderCase{"NoVertexShader", "shaders/ripple.vsh", ""},
                      MissingShaderCase{"NoFragmentShader", "shaders/ripple.fsh", ""},
                      MissingShaderCase{"EmptyFragmentShader", "", "shaders/ripple.fsh"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace aerolume::render::testing
