#pragma once

#include <QImage>
#include <cstddef>

namespace m27 {

// Memory on 2 MB boundaries, in whole 2 MB steps, that asks the system for
// huge pages where it allows them: a draw that writes megabytes of fresh
// memory otherwise spends much of its time in the page faults of 4 KB pages.
// Null when the memory cannot be had; freed with std::free.
void* allocateOnHugePages(std::size_t bytes);

// A 32-bit RGB image whose pixels lie on huge pages (a plain image when that
// memory cannot be had). Copies share the pixels as with any image. The
// pixels of the last such image let go of are kept for the next one of the
// same size, so that redraws into new images do not fault in new memory.
QImage newImageOnHugePages(int width, int height);
// Frees the pixels kept for the next image, as a new process starts.
void dropSpareImagePixels();

} // namespace m27
