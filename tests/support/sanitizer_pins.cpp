// Under the address sanitizer the leak check runs at exit, after Mesa has
// unloaded the GL driver it opens for each context: the driver's frames then
// read "<unknown module>" and no suppression (scripts/lsan.supp) can name
// them. Opening the driver once here, never to be unloaded, keeps its frames
// named; it changes nothing else (a later open by EGL finds it loaded).
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <glob.h>

#include <cstddef>

namespace {

struct KeepGlDriverLoaded {
  KeepGlDriverLoaded() {
    glob_t found{};
    if (::glob("/usr/lib/*/dri/swrast_dri.so", 0, nullptr, &found) == 0)
      for (std::size_t i = 0; i < found.gl_pathc; ++i)
        ::dlopen(found.gl_pathv[i], RTLD_LAZY | RTLD_NODELETE);
    ::globfree(&found);
  }
} keep_gl_driver_loaded;

}  // namespace
#endif
