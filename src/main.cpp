#include "app/Launch.h"
#include "app/LaunchOptions.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Decoded pictures and rasterised texts come and go in large blocks.
    // Left to itself the allocator raises its threshold for separate
    // mappings after the first such block is freed and keeps later ones in
    // the heap, which then never shrinks: a fixed threshold hands them back.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    cf::LaunchOptions options;
    if (auto status = cf::parseCommandLine(argc, argv, options)) return *status;
    cf::Launch launch(options);
    if (!launch.start()) return launch.exitStatus();
    return launch.run();
}
