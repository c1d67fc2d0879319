// Shader programs from GLSL bodies written once for desktop GL 3.3 core and
// GLES 3.0: the version line (and, on GLES, default precisions a body may
// override) goes in front when they are compiled.
#pragma once

#include <string>

namespace brack {

// Compiles both shaders and links them into a program. Returns its GL name,
// or 0 with the stage and the driver's log in `error`; nothing is left behind
// on failure. `defines` (lines such as "#define FOG 1\n") go between the
// version line and both bodies. Needs a current context.
unsigned int link_gl_program(const char* vertex_body, const char* fragment_body, std::string& error,
                             const char* defines = nullptr);

}  // namespace brack
