/*
 * Turns a vertex and a fragment body into one linked GL program. link_gl_program sends each body
 * through compile, which asks epoxy what kind of context is current to pick the header, then
 * attaches and links the pair. Each failure path fills error, deletes the GL objects made so far
 * and returns 0.
 */
#include "platform/render/gl_program.h"

#include <epoxy/gl.h>

namespace brack {

namespace {

constexpr const char* kDesktopHeader = "#version 330 core\n";
constexpr const char* kEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n"
    "precision highp sampler2DShadow;\n";
// Bytes for a driver log with its terminator; a longer log is cut to 2047 characters.
constexpr GLsizei kLogSize = 2048;

GLuint compile(GLenum stage, const char* body, const char* defines, std::string& error) {
  // The header goes first because GLSL allows only blanks and comments before #version. Null
  // defines become an empty string, so there are always three sources.
  const char* sources[3] = {epoxy_is_desktop_gl() ? kDesktopHeader : kEsHeader, defines ? defines : "", body};
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 3, sources, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  char info[kLogSize] = {};
  glGetShaderInfoLog(s, kLogSize, nullptr, info);
  error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + info;
  glDeleteShader(s);
  return 0;
}

}  // namespace

unsigned int link_gl_program(const char* vertex_body, const char* fragment_body, std::string& error,
                             const char* defines) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex_body, defines, error);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_body, defines, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // The program keeps what it needs; the shaders go once it is linked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (ok) return p;
  char info[kLogSize] = {};
  glGetProgramInfoLog(p, kLogSize, nullptr, info);
  error = std::string("shader link: ") + info;
  glDeleteProgram(p);
  return 0;
}

}  // namespace brack
