// The renderer's shader sources. They keep to what GLSL ES 3.00 and GLSL 3.30
// core share; a version line is put in front when they are compiled.
#pragma once

namespace brack::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace brack::shaders
