#pragma once
// How the game's process uses the C library's heap.
//
// glibc serves large blocks (the music being synthesised, textures being drawn, scene data) with their
// own mappings, but after the first such block is freed it raises that size limit to the block's size,
// so later ones of that size come from the heap and their pages stay with the process when freed: the
// music thread's 20 s buffers alone kept some 28 MB that nothing used again. A fixed limit keeps every
// large block in a mapping of its own, handed back to the system when it is freed.

namespace app {

// Call first thing in main, before any thread starts.
void UseFixedLargeBlockLimit();

// glibc gives threads heaps of their own (up to eight per core), so that they never wait for each
// other's allocations, and each heap keeps the pages of its own busiest moment. The game's other
// threads (the graphics driver's rasterisers, the music and track texture makers, the audio device,
// the save writer) allocate rarely and at different moments, yet held a heap each: they share one
// now, beside the main thread's. Call before any thread starts.
void ShareOneHeapAmongTheOtherThreads();

}  // namespace app
