#pragma once
// Test programs that open a GL context: keeps the GL driver libraries mapped until the process
// ends, so that LeakSanitizer can name them (gl-driver-leaks.supp lists them).
namespace render_testing {

void KeepGlDriverLoaded();

}  // namespace render_testing
