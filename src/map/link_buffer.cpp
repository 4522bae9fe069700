#include "map/link_buffer.h"

#include "core/text_number.h"
#include "map/huge_pages.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace m27 {

void LinkBuffer::BlockFree::operator()(Block* block) const {
    std::free(block);
}

// A wide view fills hundreds of megabytes of fresh blocks: on huge pages
// the first draw no longer spends more time in page faults than in drawing.
std::unique_ptr<LinkBuffer::Block, LinkBuffer::BlockFree> LinkBuffer::newBlock() {
    void* memory = allocateOnHugePages(sizeof(Block));
    if (!memory)
        throw std::bad_alloc();
    return std::unique_ptr<Block, BlockFree>(static_cast<Block*>(memory));
}

bool LinkBuffer::provide(qint64 records) {
    try {
        while (stored_ < records) {
            blocks_.push_back(newBlock());
            stored_ += kBlockRecords;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void LinkBuffer::reset(qint64 length) {
    length_ = qMax<qint64>(2, length);
    growAt_ = roundHalfAway(0.9 * double(length_ - 1));
    count_ = 0;
    census_.clear();
    memFull_ = false;
    if (!provide(length_ - 1)) {
        length_ = 0;
        growAt_ = 0;
        memFull_ = true;
    }
}

bool LinkBuffer::grow() {
    // A fifth more; never less than room for the next record, which the
    // plain rule would not give on a very short array.
    qint64 wanted = qint64(double(length_ - 1) * 1.2);
    wanted = qMax(wanted, qint64(count_) + 2);
    if (wanted > maxLength_ || !provide(wanted - 1))
        return false;
    length_ = wanted;
    growAt_ = roundHalfAway(0.9 * double(length_ - 1));
    return true;
}

bool LinkBuffer::appendSlow(const LinkRecord& record) {
    if (!memFull_ && count_ >= growAt_) {
        if (!grow())
            memFull_ = true;
    }
    if (memFull_ || count_ + 1 >= length_)
        return false;
    place(record);
    return true;
}

void LinkBuffer::sortByMesh() {
    if (count_ < 2)
        return;
    const auto before = [](const LinkRecord& a, const LinkRecord& b) {
        return a.sortKey < b.sortKey;
    };
    // A draw walks the meshes in this order already; only a drag redraw
    // mixes kept and new meshes.
    if (std::is_sorted(begin(), end(), before))
        return;
    std::stable_sort(begin(), end(), before);
    census_.clear();
    for (int i = 0; i < count_; ++i)
        if (!at(i).sectionNo.isEmpty())
            census_.push_back(i);
}

} // namespace m27
