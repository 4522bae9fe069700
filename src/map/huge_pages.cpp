#include "map/huge_pages.h"

#include <cstdlib>
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace m27 {

namespace {

constexpr std::size_t kHugePage = 2 * 1024 * 1024;
constexpr qsizetype kLargestImageBytes = qsizetype(1) << 30;

} // namespace

void* allocateOnHugePages(std::size_t bytes) {
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    if (rounded < bytes)
        return nullptr;
    void* memory = std::aligned_alloc(kHugePage, rounded);
#ifdef MADV_HUGEPAGE
    if (memory)
        ::madvise(memory, rounded, MADV_HUGEPAGE);
#endif
    return memory;
}

QImage newImageOnHugePages(int width, int height) {
    // Sizes no screen or page has are left to the image's own checks.
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    if (width <= 0 || height <= 0 || bytesPerLine * height > kLargestImageBytes)
        return QImage(width, height, QImage::Format_RGB32);
    void* memory = allocateOnHugePages(std::size_t(bytesPerLine) * std::size_t(height));
    if (!memory)
        return QImage(width, height, QImage::Format_RGB32);
    return QImage(
        static_cast<uchar*>(memory), width, height, bytesPerLine, QImage::Format_RGB32,
        [](void* pixels) { std::free(pixels); }, memory);
}

} // namespace m27
