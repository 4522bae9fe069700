#include "map/link_buffer.h"

#include "core/text_number.h"

#include <algorithm>
#include <new>

namespace m27 {

FixedText<6> sortKeyOfMesh(const FixedText<6>& meshKey) {
    FixedText<6> key;
    const auto& c = meshKey.chars;
    key.chars = {c[0], c[1], c[4], c[2], c[3], c[5]};
    return key;
}

void LinkBuffer::reset(qint64 length) {
    length_ = qMax<qint64>(2, length);
    growAt_ = roundHalfAway(0.9 * double(length_ - 1));
    count_ = 0;
    memFull_ = false;
    if (qint64(records_.size()) < length_ - 1) {
        try {
            records_.resize(std::size_t(length_ - 1));
        } catch (const std::bad_alloc&) {
            records_.clear();
            length_ = 0;
            memFull_ = true;
        }
    }
}

bool LinkBuffer::grow() {
    // A fifth more; never less than room for the next record, which the
    // plain rule would not give on a very short array.
    qint64 wanted = qint64(double(length_ - 1) * 1.2);
    wanted = qMax(wanted, qint64(count_) + 2);
    if (wanted > maxLength_)
        return false;
    if (qint64(records_.size()) < wanted - 1) {
        try {
            records_.reserve(std::size_t(wanted - 1));
            records_.resize(std::size_t(wanted - 1));
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    length_ = wanted;
    growAt_ = roundHalfAway(0.9 * double(length_ - 1));
    return true;
}

bool LinkBuffer::append(const LinkRecord& record) {
    if (!memFull_ && count_ >= growAt_) {
        if (!grow())
            memFull_ = true;
    }
    if (memFull_ || count_ + 1 >= length_)
        return false;
    LinkRecord& stored = records_[std::size_t(count_)];
    stored = record;
    stored.selected = false;
    stored.sortKey = sortKeyOfMesh(record.meshCode);
    ++count_;
    return true;
}

void LinkBuffer::sortByMesh() {
    if (count_ < 2)
        return;
    std::stable_sort(begin(), end(), [](const LinkRecord& a, const LinkRecord& b) {
        return a.sortKey < b.sortKey;
    });
}

} // namespace m27
