#include "map/huge_pages.h"

#include <cstdlib>
#include <mutex>
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace m27 {

namespace {

constexpr std::size_t kHugePage = 2 * 1024 * 1024;
constexpr qsizetype kLargestImageBytes = qsizetype(1) << 30;

std::size_t wholeHugePages(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// The pixels of the last image let go of, kept for the next image of the
// same size: the viewer's map widget holds the shown image while the next
// draw needs its own, so that each draw would otherwise fault in (and have
// the system clear) fresh memory. Never destroyed: an image may be let go
// of while the program ends.
struct SparePixels {
    std::mutex mutex;
    void* memory = nullptr;
    std::size_t bytes = 0;
};

SparePixels& sparePixels() {
    static SparePixels* spare = new SparePixels;
    return *spare;
}

struct ImagePixels {
    void* memory = nullptr;
    std::size_t bytes = 0;
};

void* takeSparePixels(std::size_t bytes) {
    SparePixels& spare = sparePixels();
    const std::lock_guard lock(spare.mutex);
    if (!spare.memory || spare.bytes != bytes)
        return nullptr;
    void* memory = spare.memory;
    spare.memory = nullptr;
    spare.bytes = 0;
    return memory;
}

// Puts memory (or nothing) in the spare's place and frees what was there.
void replaceSpare(void* memory, std::size_t bytes) {
    SparePixels& spare = sparePixels();
    void* dropped = nullptr;
    {
        const std::lock_guard lock(spare.mutex);
        dropped = spare.memory;
        spare.memory = memory;
        spare.bytes = bytes;
    }
    std::free(dropped);
}

void keepAsSpare(void* info) {
    const auto* pixels = static_cast<ImagePixels*>(info);
    replaceSpare(pixels->memory, pixels->bytes);
    delete pixels;
}

} // namespace

void dropSpareImagePixels() {
    replaceSpare(nullptr, 0);
}

void* allocateOnHugePages(std::size_t bytes) {
    const std::size_t rounded = wholeHugePages(bytes);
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
    // Sizes no screen or page has are left to the plain image's own checks.
    if (width <= 0 || height <= 0 || qsizetype(width) * 4 > kLargestImageBytes / height)
        return QImage(width, height, QImage::Format_RGB32);
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    const std::size_t bytes = wholeHugePages(std::size_t(bytesPerLine) * std::size_t(height));
    void* memory = takeSparePixels(bytes);
    if (!memory)
        memory = allocateOnHugePages(bytes);
    if (!memory)
        return QImage(width, height, QImage::Format_RGB32);
    auto* pixels = new ImagePixels{memory, bytes};
    QImage image(static_cast<uchar*>(memory), width, height, bytesPerLine, QImage::Format_RGB32,
                 keepAsSpare, pixels);
    if (image.isNull()) // refused: the image never calls its clean-up
        keepAsSpare(pixels);
    return image;
}

} // namespace m27
