// Tile bodies as the tile service may send them, read as a map tile (PNG)
// and as a photograph (JPEG). Qt's image readers are not instrumented: the
// target covers the acceptance rule and catches what the sanitizers see at
// the boundary (memory use, heap errors in what is returned).
#include "map/tile_image.h"

#include "fuzz_support.h"

using namespace m27;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body = fuzz::inputBytes(data, size);
    for (const bool photograph : {false, true}) {
        const std::optional<QImage> image = tileImageFromBody(body, photograph);
        if (!image)
            continue;
        if (image->isNull())
            fuzz::fail("an accepted tile body gave an empty image");
        // Touch the pixels as drawing them would.
        volatile QRgb corner = image->pixel(image->width() - 1, image->height() - 1);
        (void)corner;
    }
    return 0;
}
