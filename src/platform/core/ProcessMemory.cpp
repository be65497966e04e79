/*
 * With glibc, malloc_trim hands free heap pages back; elsewhere the call does nothing.
 */
#include "platform/core/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::process_memory {

void ReturnFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine::process_memory
