#pragma once

#include "core/stored_color.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <compare>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

// The link buffer: every road segment of the last draw, as it lies on the map
// image. The pointer and the highlighting find roads and sections through it
// only, so it must describe exactly what was drawn.
namespace m27 {

// Fixed-width text field of a record. Kept as bytes, not QString, because a
// wide view records a million segments and each QString would cost a heap
// block. Mesh codes, node numbers and section numbers are single-byte text.
template <int N> struct FixedText {
    std::array<char, N> chars{}; // unused tail is NUL

    void set(const char* text, int length) {
        chars.fill(0);
        for (int i = 0; i < length && i < N; ++i)
            chars[std::size_t(i)] = text[i];
    }
    void set(const QString& text) {
        const QByteArray bytes = text.toLatin1();
        set(bytes.constData(), int(bytes.size()));
    }
    int length() const {
        int n = 0;
        while (n < N && chars[std::size_t(n)] != 0)
            ++n;
        return n;
    }
    bool isEmpty() const { return chars[0] == 0; }
    QString toString() const { return QString::fromLatin1(chars.data(), length()); }
    // Written out so that the compiler compares the few bytes in place
    // instead of calling memcmp: a draw compares section numbers per link.
    bool operator==(const FixedText& other) const {
        return std::memcmp(chars.data(), other.chars.data(), N) == 0;
    }
    auto operator<=>(const FixedText&) const = default;
};

// One drawn road segment. Pixel ends are image pixels; the R* ends are the
// same two shape points in mesh-local units.
struct LinkRecord {
    FixedText<6> sortKey;    // latitude code, row, longitude code, column
    FixedText<6> meshCode;   // mesh code
    FixedText<8> linkNumber; // node 1 (4) followed by node 2 (4)
    FixedText<11> sectionNo; // census section; empty off the census
    bool selected = false;   // drawn highlighted right now
    qint8 linkClass = 0;     // link class code of the shape file
    qint8 serviceCode = 0;   // service code; 3 and above: not in service
    qint8 prefecture = 0;
    qint8 roadKind = 0;       // road kind
    qint16 pointCount = 0;    // shape points of the link
    qint16 segmentNumber = 0; // segment number in the link = index of its start point
    qint16 localStartX = 0, localStartY = 0, localEndX = 0,
           localEndY = 0;                              // [mesh-local units, 0..10000]
    qint32 startX = 0, startY = 0, endX = 0, endY = 0; // [px]
    StoredColor color = 0;
    qint32 routeNumber = 0;                             // route number
    qint32 roadUnitFirst = 0, roadUnitSecond = 0;       // road-condition unit
    qint32 trafficUnitFirst = 0, trafficUnitSecond = 0; // traffic-volume unit
    qint32 speedUnitFirst = 0, speedUnitSecond = 0;     // travel-speed unit

    bool operator==(const LinkRecord&) const = default;
};
// Records are copied as bytes into raw blocks and moved by the sort.
static_assert(std::is_trivially_copyable_v<LinkRecord> &&
              std::is_trivially_destructible_v<LinkRecord>);

// sortKey of a mesh code: characters 1-2, 5, 3-4, 6, so that meshes sort
// south to north, then west to east, the order in which a draw walks them.
inline FixedText<6> sortKeyOfMesh(const FixedText<6>& meshKey) {
    FixedText<6> key;
    const auto& c = meshKey.chars;
    key.chars = {c[0], c[1], c[4], c[2], c[3], c[5]};
    return key;
}

// `linkBuffer` with its count `count`: records 0 ... count - 1.
//
// The array starts at a length of 50000 and grows by a fifth whenever nine
// tenths are used. The figures are those of an array whose first slot holds
// no record: an array of length n holds n - 1 records, so that a view fills
// the buffer at the same count as it always did. When growing fails (no
// memory, or the length would pass maxLength()) `isFull` is set and further
// records are dropped; the segments are still drawn, the status bar says
// that picking may miss them.
//
// The records live in blocks of kBlockRecords that never move: growing only
// adds blocks, so a wide view that records millions of segments copies none
// of them, and the blocks are kept for the next draw.
class LinkBuffer {
public:
    static constexpr int kInitialLength = 50000;
    // Upper bound of the array [records]; a record takes about 100 bytes, so
    // this keeps the buffer under 1.2 GB whatever the view.
    static constexpr qint64 kDefaultMaxLength = 12'000'000;
    // Records per block: 6 MB, a few blocks for a city view.
    static constexpr int kBlockShift = 16;
    static constexpr int kBlockRecords = 1 << kBlockShift;

    LinkBuffer() { reset(); }

    // A full draw: length 50000, no records, isFull cleared. The
    // memory of a grown array is kept for the next draw.
    void reset() { reset(initialLength_); }
    void reset(qint64 length);
    // The length a full draw starts with (50000).
    void setInitialLength(qint64 records) { initialLength_ = records; }

    // A drag redraw: no records, the array's length and isFull kept.
    void restart() {
        count_ = 0;
        census_.clear();
    }

    // append: appends a copy of `record` with selected false and sortKey
    // built from meshCode. Returns false when the record was dropped.
    bool append(const LinkRecord& record) {
        if (count_ < growAt_ && count_ < stored_ && !memFull_) {
            place(record);
            return true;
        }
        return appendSlow(record);
    }

    // Sorts the records by sortKey (text order); records of one
    // mesh keep their order.
    void sortByMesh();

    int count() const { return count_; }
    // The records on a census section (sectionNo set), in record order: what
    // picking looks at, without a walk over every road of the view.
    const std::vector<int>& censusRecords() const { return census_; }
    bool isFull() const { return memFull_; }
    // The array's length, one more than the records it holds.
    qint64 length() const { return length_; }
    void setMaxLength(qint64 records) { maxLength_ = records; }
    qint64 maxLength() const { return maxLength_; }

    // Record i, 0 <= i < count.
    const LinkRecord& operator[](int i) const { return at(i); }
    LinkRecord& operator[](int i) { return at(i); }

    // The records in order, as a random-access range.
    template <typename Buffer, typename Record> class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = LinkRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = Record*;
        using reference = Record&;

        Iterator() = default;
        Iterator(Buffer* buffer, int index) : buffer_(buffer), index_(index) {}
        reference operator*() const { return buffer_->at(index_); }
        pointer operator->() const { return &buffer_->at(index_); }
        reference operator[](difference_type n) const { return buffer_->at(index_ + int(n)); }
        Iterator& operator++() { return ++index_, *this; }
        Iterator operator++(int) { return {buffer_, index_++}; }
        Iterator& operator--() { return --index_, *this; }
        Iterator operator--(int) { return {buffer_, index_--}; }
        Iterator& operator+=(difference_type n) { return index_ += int(n), *this; }
        Iterator& operator-=(difference_type n) { return index_ -= int(n), *this; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return difference_type(a.index_) - b.index_;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) {
            return a.index_ == b.index_;
        }
        friend auto operator<=>(const Iterator& a, const Iterator& b) {
            return a.index_ <=> b.index_;
        }

    private:
        Buffer* buffer_ = nullptr;
        int index_ = 0;
    };
    using iterator = Iterator<LinkBuffer, LinkRecord>;
    using const_iterator = Iterator<const LinkBuffer, const LinkRecord>;

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, count_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

private:
    // A block is raw memory: a record is made in its slot when appended, so
    // that a new block costs no pass over its 6 MB and its pages are touched
    // only as far as records reach.
    struct Block {
        alignas(LinkRecord) std::byte bytes[sizeof(LinkRecord) * kBlockRecords];
    };
    LinkRecord& at(int i) {
        return reinterpret_cast<LinkRecord*>(
            blocks_[std::size_t(i >> kBlockShift)]->bytes)[i & (kBlockRecords - 1)];
    }
    const LinkRecord& at(int i) const {
        return reinterpret_cast<const LinkRecord*>(
            blocks_[std::size_t(i >> kBlockShift)]->bytes)[i & (kBlockRecords - 1)];
    }
    bool appendSlow(const LinkRecord& record);
    // Makes the record in the next slot, which the caller has made sure of.
    void place(const LinkRecord& record) {
        LinkRecord& slot = *new (&at(count_)) LinkRecord(record);
        slot.selected = false;
        slot.sortKey = sortKeyOfMesh(record.meshCode);
        if (!record.sectionNo.isEmpty())
            census_.push_back(count_);
        ++count_;
    }
    bool grow();
    // Blocks for at least `records` records; false when memory ran out.
    bool provide(qint64 records);

    struct BlockFree {
        void operator()(Block* block) const;
    };
    static std::unique_ptr<Block, BlockFree> newBlock();

    std::vector<std::unique_ptr<Block, BlockFree>> blocks_;
    std::vector<int> census_;
    qint64 stored_ = 0; // records the blocks hold
    qint64 length_ = 0;
    qint64 growAt_ = 0; // roundHalfAway(0.9 * (length - 1)): grow when count reaches it
    int count_ = 0;
    bool memFull_ = false;
    qint64 maxLength_ = kDefaultMaxLength;
    qint64 initialLength_ = kInitialLength;
};

} // namespace m27
