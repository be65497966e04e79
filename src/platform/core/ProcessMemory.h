#pragma once
// The process's own memory: what the allocator keeps after a big release.
namespace engine::process_memory {

// Gives the pages the allocator holds free back to the system. A level's copy and its debris
// leave holes all over the heap when they go; the next level's allocations do not fit all of
// them, so without this every bigger level seen raises the resident peak for good.
void ReturnFreePages();

}  // namespace engine::process_memory
