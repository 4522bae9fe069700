/*
 * Holds the polygon classes as typed texts and colours in `rows_`, and turns them into saved rows
 * or into the rank set of a draw. Saving is strict: polygonRankErrors() checks the shown rows, and
 * one message is enough to stop it. Drawing is lenient: rankSet() accepts half-typed rows, falling
 * back on the previous bounds and clamping the styles. Both start from the same rows, so a class
 * can be drawn before it could be saved.
 */
#include "rank/polygon_rank_editor.h"

#include "core/text_number.h"
#include "rank/rank_grid.h"

#include <algorithm>
#include <array>
#include <optional>

namespace m27 {

namespace {

constexpr int kLeastTransparency = 0;  // [%]
constexpr int kMostTransparency = 100; // [%]
// The least width for saving; rankSet() clamps from 0 instead, so a typed 0 reaches the draw as 0.
constexpr int kLeastOutlineWidth = 1;  // [px]
constexpr int kMostOutlineWidth = 20;  // [px]

const StoredColor kWhite = storedColor(255, 255, 255);

} // namespace

QStringList polygonRankErrors(const QString& name, const std::vector<PolygonRankRow>& rows) {
    // One message of each kind, the first met; reported in kind order.
    enum Kind { NameKind, RangeKind, NumberKind, EmptyStyleKind, StyleRangeKind, KindCount };
    std::array<QString, KindCount> found;
    // Keeps the first message of a kind: if row 1 has an empty bound and row 2 a reversed range,
    // only the empty bound is reported, as both are RangeKind.
    const auto note = [&found](Kind kind, const QString& message) {
        if (found[kind].isEmpty())
            found[kind] = message;
    };
    if (name.isEmpty())
        note(NameKind, QStringLiteral("ランク名が設定されていません。"));
    std::optional<double> upperBefore;
    for (const PolygonRankRow& row : rows) {
        if (row.lowerText.trimmed().isEmpty() || row.upperText.trimmed().isEmpty()) {
            note(RangeKind, QStringLiteral("ランク範囲指定が入力されていません。"));
        } else {
            const std::optional<double> lower = readReal(row.lowerText);
            const std::optional<double> upper = readReal(row.upperText);
            if (!lower || !upper) {
                note(NumberKind,
                     QStringLiteral("ランク範囲指定で整数または実数以外が入力されています。"));
                // Skips the row's style checks too, and leaves `upperBefore` at the last row whose
                // bounds were numbers.
                continue;
            }
            // Classes may touch or leave gaps but not overlap: after 0 to 10, a row 10 to 20 or 15
            // to 20 passes and 9 to 20 fails. A row 5 to 5 fails as well.
            if (*upper <= *lower || (upperBefore && *lower < *upperBefore))
                note(RangeKind, QStringLiteral("ランク範囲指定が間違っています。"));
            upperBefore = upper;
        }
        if (row.transparencyText.trimmed().isEmpty()) {
            note(EmptyStyleKind, QStringLiteral("透明度が入力されていません"));
        } else {
            const qint64 transparency = readInt(row.transparencyText);
            if (transparency < kLeastTransparency || transparency > kMostTransparency)
                note(StyleRangeKind, QStringLiteral("透明度は0～100の間で入力してください。"));
        }
        if (row.outlineWidthText.trimmed().isEmpty()) {
            note(EmptyStyleKind, QStringLiteral("枠線幅が入力されていません。"));
        } else {
            const qint64 width = readInt(row.outlineWidthText);
            if (width < kLeastOutlineWidth || width > kMostOutlineWidth)
                note(StyleRangeKind, QStringLiteral("枠線幅は1～20ptで入力してください。"));
        }
    }
    QStringList errors;
    // The array is indexed by kind, so walking it gives the messages in the order of the enum.
    for (const QString& message : found) {
        if (!message.isEmpty())
            errors << message;
    }
    return errors;
}

PolygonRankEditor::PolygonRankEditor(int mostClasses) : ClassGridEditor(mostClasses) {
    emptyRows();
}

void PolygonRankEditor::emptyRows() {
    // `rows_` keeps mostClasses() entries however many are shown, so texts in rows beyond the
    // shown ones are kept when the count changes.
    rows_.assign(std::size_t(mostClasses()), PolygonRankRow{});
}

void PolygonRankEditor::emptyGrid() {
    emptyRows();
    showCountedRows();
}

void PolygonRankEditor::setCell(int index, int column, const QString& text) {
    if (index < 0 || index >= int(rows_.size()))
        return;
    PolygonRankRow& row = rows_[std::size_t(index)];
    switch (column) {
    case LowerColumn:
        row.lowerText = text;
        break;
    case UpperColumn:
        row.upperText = text;
        break;
    case TransparencyColumn:
        row.transparencyText = text;
        break;
    case OutlineWidthColumn:
        row.outlineWidthText = text;
        break;
    default:
        break;
    }
}

void PolygonRankEditor::setColor(int index, int column, StoredColor color) {
    if (index < 0 || index >= int(rows_.size()))
        return;
    if (column == FillColumn)
        rows_[std::size_t(index)].fill = color;
    else if (column == OutlineColumn)
        rows_[std::size_t(index)].outline = color;
}

// An index outside the grid gives white, and a column other than OutlineColumn gives the fill.
StoredColor PolygonRankEditor::color(int index, int column) const {
    if (index < 0 || index >= int(rows_.size()))
        return kWhite;
    const PolygonRankRow& row = rows_[std::size_t(index)];
    return column == OutlineColumn ? row.outline : row.fill;
}

void PolygonRankEditor::whitenColors() {
    for (PolygonRankRow& row : rows_) {
        row.fill = kWhite;
        row.outline = kWhite;
    }
}

std::vector<PolygonRankRow> PolygonRankEditor::shownGridRows() const {
    // Bounded so that the end iterator stays inside `rows_`, whatever the count says: 12 shown
    // rows over 10 entries give 10.
    return {rows_.begin(), rows_.begin() + qBound(0, shownRows(), int(rows_.size()))};
}

bool PolygonRankEditor::loadSavedClasses(const TableStore& store, const QString& name) {
    const std::vector<PolygonRankRow> stored = loadPolygonRankRows(store, name);
    if (stored.empty())
        return false;
    // Emptied only once a saved set is found, so that a new name keeps the typed rows. It also
    // clears the rows after the loaded ones.
    emptyRows();
    // A set saved under a larger limit is cut: of 12 stored classes, a limit of 10 loads the first
    // 10.
    const int n = qMin(int(stored.size()), mostClasses());
    std::copy(stored.begin(), stored.begin() + n, rows_.begin());
    showLoadedRows(n);
    return true;
}

bool PolygonRankEditor::hasSavedClasses(const TableStore& store, const QString& name) const {
    return hasPolygonRankRows(store, name);
}

QStringList PolygonRankEditor::saveErrors(const QString& name) const {
    // Checks the same rows that writeShownClasses() writes, so hidden rows neither block a save
    // nor get into it.
    return polygonRankErrors(name, shownGridRows());
}

WriteResult PolygonRankEditor::writeShownClasses(TableStore& store, const QString& name) {
    return savePolygonRankRows(store, name, shownGridRows());
}

WriteResult PolygonRankEditor::deleteSavedClasses(TableStore& store, const QString& name) {
    // Deleting is saving a set without rows, on the same path as writeShownClasses().
    return savePolygonRankRows(store, name, {});
}

QString PolygonRankEditor::setOthersTransparencyText(const QString& text) {
    const std::optional<qint64> value = readStrictInt(text);
    if (!value || *value < kLeastTransparency || *value > kMostTransparency) {
        // A bad value is not clamped to the nearest limit: "150" gives 0, not 100.
        othersTransparency_ = 0;
        return QStringLiteral("透明度は0～100の間の数字を入力してください。");
    }
    othersTransparency_ = int(*value);
    return {};
}

PolygonRankSet PolygonRankEditor::rankSet(const PolygonRankSet& previous) const {
    PolygonRankSet set;
    const int count = qMin(rankCountOf(countText()), int(rows_.size()));
    for (int i = 0; i < count; ++i) {
        const PolygonRankRow& row = rows_[std::size_t(i)];
        // Classes are matched to the previous set by position, not by bounds; a row beyond its end
        // starts from a default class.
        PolygonRankClass c = i < int(previous.classes.size()) ? previous.classes[std::size_t(i)]
                                                              : PolygonRankClass{};
        const std::optional<double> lower = readReal(row.lowerText);
        const std::optional<double> upper = readReal(row.upperText);
        // The bounds change together or not at all. With 0 to 10 drawn before, a lower text of 5
        // beside an upper text that is no number still draws 0 to 10, not a mix of new and old.
        if (lower && upper) {
            c.lower = *lower;
            c.upper = *upper;
        }
        // Texts being typed are held to what a draw can use.
        c.look = {row.fill,
                  int(std::clamp<qint64>(readInt(row.transparencyText), kLeastTransparency,
                                         kMostTransparency)),
                  row.outline,
                  int(std::clamp<qint64>(readInt(row.outlineWidthText), 0, kMostOutlineWidth))};
        set.classes.push_back(c);
    }
    set.showOthers = showOthers;
    set.othersColor = othersColor;
    set.othersTransparency = othersTransparency_;
    return set;
}

} // namespace m27
