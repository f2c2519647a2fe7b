/*
 * Builds the ripple GL program from the two shader texts in the data folder's shaders folder. Each
 * text is read, handed to its shader and compiled, and both shaders are linked into one program
 * whose name is returned; 0 comes back when a text cannot be read. dataFolder is joined directly
 * to the file names, so it must end with "/".
 */
#include <GL/glew.h>

#include "render/ripple_program.h"

#include "render/text_file.h"

namespace aerolume::render {

namespace {

// Hands the shader its text as one null-terminated string.
void SetSource(GLuint shader, const std::string& text) {
  const GLchar* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
}

}  // namespace

unsigned int PrepareRippleProgram(const std::string& dataFolder) {
  const GLuint vertexShader = glCreateShader(GL_VERTEX_SHADER);
  const GLuint fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);
  const auto vertexText = ReadTextFile(dataFolder + "shaders/ripple.vsh");
  // The fragment text is read only once the vertex text was read.
  const auto fragmentText =
      vertexText ? ReadTextFile(dataFolder + "shaders/ripple.fsh") : std::nullopt;
  if (!vertexText || !fragmentText) {
    // Nothing will use these; do not leave them behind.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    return 0;
  }
  SetSource(vertexShader, *vertexText);
  SetSource(fragmentShader, *fragmentText);
  glCompileShader(vertexShader);
  glCompileShader(fragmentShader);

  const GLuint program = glCreateProgram();
  glAttachShader(program, fragmentShader);
  glAttachShader(program, vertexShader);
  glLinkProgram(program);
  return program;
}

}  // namespace aerolume::render
