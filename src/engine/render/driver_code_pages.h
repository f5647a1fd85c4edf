#pragma once
// The software GL driver compiles shaders with LLVM, a library of over 100 MB of machine code. Loading
// it runs static constructors spread over all of it, and the kernel maps file pages in large folios,
// so some 35 MB of its code stay resident in the game's memory although only the shader compiler's
// part is ever run again, and only when a shader meets a state it has not been built for.
//
// ReleaseDriverCodePages hands the resident pages of that code back: they are clean copies of the
// library file, so the kernel keeps them in its page cache and maps them again, without reading the
// disk, the next time the compiler runs. Nothing changes for the driver; only the process's resident
// set shrinks. Call it after shader compiles have settled (after the window opens, after a scene's
// first frames); calling it often only costs the compiler a few page faults when it next runs.

#include <cstddef>

namespace engine::render {

// The executable mappings of the graphics driver's compiler released; 0 where there are none (a
// hardware driver, a build without /proc) or on platforms without this.
std::size_t ReleaseDriverCodePages();

// The compiler's working memory (LLVM's and the shader front end's, megabytes for each build) is freed
// into the C library's heap between blocks that live on (textures, meshes, the scene), where glibc
// keeps its pages for the process: only free memory at the heap's very top is ever handed back. This
// hands back every whole free page of every heap, at the same moments as the compiler's code, so a
// scene's compiles leave no more resident memory than what they built. Returns whether any memory
// was handed back; false where the C library cannot do this.
bool ReleaseFreedHeapPages();

}  // namespace engine::render
