#include "GlDriverLeaks.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <initializer_list>

extern "C" const char* __lsan_default_options() {
    return "suppressions=" MEGASTOMP_SOURCE_DIR "/tests/platform/render/gl-driver-leaks.supp";
}

namespace render_testing {
namespace {
bool IsGlDriver(const char* path) {
    for (const char* part : {"dri", "gallium", "LLVM", "glapi", "EGL", "GLX", "libGL"})
        if (std::strstr(path, part)) return true;
    return false;
}
}  // namespace

void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // Opening a loaded library again with RTLD_NODELETE keeps it mapped after its last dlclose.
            if (info->dlpi_name && *info->dlpi_name && IsGlDriver(info->dlpi_name))
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace render_testing
