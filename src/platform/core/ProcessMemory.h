#pragma once
// The process's own memory: what the allocator keeps after a big release, and the peak.
namespace engine::process_memory {

// Gives the pages the allocator holds free back to the system. A level's copy and its debris
// leave holes all over the heap when they go; the next level's allocations do not fit all of
// them, so without this every bigger level seen raises the resident peak for good.
void ReturnFreePages();

// Peak resident memory of the process so far, in MiB (0 where the system does not say).
double PeakResidentMegabytes();

}  // namespace engine::process_memory
