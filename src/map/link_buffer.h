#pragma once

#include "core/stored_color.h"

#include <QString>
#include <QtGlobal>
#include <array>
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
    bool operator==(const FixedText&) const = default;
    auto operator<=>(const FixedText&) const = default;
};

// One drawn road segment. Pixel ends are image pixels; the R* ends are the
// same two shape points in mesh-local units.
struct D_DR {
    FixedText<6> SORT_M2; // latitude code, row, longitude code, column
    FixedText<6> M2;      // mesh code
    FixedText<8> LinkNo;  // node 1 (4) followed by node 2 (4)
    FixedText<11> SCT_NO; // census section; empty off the census
    bool Select = false;  // drawn highlighted right now
    qint8 LinkIT = 0;     // link class code of the shape file
    qint8 LinkTK = 0;     // service code; 3 and above: not in service
    qint8 PREF = 0;
    qint8 DR_CD = 0;  // road kind
    qint16 HKN_N = 0; // shape points of the link
    qint16 R_CNT = 0; // segment number in the link = index of its start point
    qint16 RXS = 0, RYS = 0, RXE = 0, RYE = 0; // [mesh-local units, 0..10000]
    qint32 XS = 0, YS = 0, XE = 0, YE = 0;     // [px]
    StoredColor Color = 0;
    qint32 RSN = 0;          // route number
    qint32 B01 = 0, B02 = 0; // road-condition unit
    qint32 C01 = 0, C02 = 0; // traffic-volume unit
    qint32 D01 = 0, D02 = 0; // travel-speed unit

    bool operator==(const D_DR&) const = default;
};

// SORT_M2 of a mesh code: characters 1-2, 5, 3-4, 6, so that meshes sort
// south to north, then west to east, the order in which a draw walks them.
FixedText<6> sortKeyOfMesh(const FixedText<6>& m2);

// `Dsp_DRM` with its count `Dsp_CNT`: records 1 ... Dsp_CNT are valid, index 0
// is never used.
//
// The array starts at 50000 records and grows by a fifth whenever nine tenths
// are used. When growing fails (no memory, or the length would pass
// maxLength()) `DSP_MEM_FULL` is set and further records are dropped; the
// segments are still drawn, the status bar says that picking may miss them.
class LinkBuffer {
public:
    static constexpr int kInitialLength = 50000;
    // Upper bound of the array [records]; a record takes about 100 bytes, so
    // this keeps the buffer under 1.2 GB whatever the view.
    static constexpr qint64 kDefaultMaxLength = 12'000'000;

    LinkBuffer() { reset(); }

    // A full draw: length 50000, no records, DSP_MEM_FULL cleared. The
    // memory of a grown array is kept for the next draw.
    void reset() { reset(initialLength_); }
    void reset(qint64 length);
    // The length a full draw starts with (50000).
    void setInitialLength(qint64 records) { initialLength_ = records; }

    // A drag redraw: no records, the array's length and DSP_MEM_FULL kept.
    void restart() { count_ = 0; }

    // PROC_DSP_ADD: appends a copy of `record` with Select false and SORT_M2
    // built from M2. Returns false when the record was dropped.
    bool PROC_DSP_ADD(const D_DR& record);

    // Sorts records 1 ... Dsp_CNT by SORT_M2 (text order); records of one
    // mesh keep their order.
    void sortByMesh();

    int Dsp_CNT() const { return count_; }
    bool DSP_MEM_FULL() const { return memFull_; }
    // The array's length, index 0 included.
    qint64 length() const { return length_; }
    void setMaxLength(qint64 records) { maxLength_ = records; }
    qint64 maxLength() const { return maxLength_; }

    // Record i, 1 <= i <= Dsp_CNT.
    const D_DR& operator[](int i) const { return records_[std::size_t(i)]; }
    D_DR& operator[](int i) { return records_[std::size_t(i)]; }
    // Records 1 ... Dsp_CNT as a range.
    const D_DR* begin() const { return records_.data() + 1; }
    const D_DR* end() const { return records_.data() + 1 + count_; }

private:
    bool grow();

    std::vector<D_DR> records_; // storage; only the first length_ count
    qint64 length_ = 0;
    qint64 growAt_ = 0; // FUNC_ROUND(0.9 * (length - 1)): grow when Dsp_CNT reaches it
    int count_ = 0;
    bool memFull_ = false;
    qint64 maxLength_ = kDefaultMaxLength;
    qint64 initialLength_ = kInitialLength;
};

} // namespace m27
