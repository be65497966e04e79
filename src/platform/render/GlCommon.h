#pragma once
// Internal to the renderer: the GL entry points (libepoxy resolves ES 3 or desktop GL 3.3)
// and small helpers. epoxy must come before any other GL header.
#include <epoxy/gl.h>

namespace engine::gl {

// Logs the first GL errors raised since the last check (development builds only check).
void CheckErrors(const char* where);

}  // namespace engine::gl
