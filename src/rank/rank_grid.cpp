/*
 * Checks and converts the class rows, which are held as typed text. Saving takes the strict path:
 * the errors are collected first, and storedClassesOf then passes the texts on unchanged. Drawing
 * takes the lenient path through rankClassesOf, which replaces unreadable input with the values of
 * the previous draw. Both paths work on the same rows, so a grid that cannot be saved can still be
 * drawn.
 */
#include "rank/rank_grid.h"

#include "core/text_number.h"

#include <algorithm>
#include <optional>

namespace m27 {

namespace {

const QString kNoCount = QStringLiteral("ランク数が未設定です。");
const QString kWrongRange = QStringLiteral("ランク範囲指定が間違っています。");
const QString kNotANumber =
    QStringLiteral("ランク範囲指定で整数または実数以外が入力されています。");
const QString kNoWidth = QStringLiteral("線幅が入力されていません。");
const QString kWidthOutOfRange = QStringLiteral("線幅は1～20ptで入力してください。");

constexpr int kLeastWidth = 1;     // [pt]
constexpr int kLargestWidth = 20;  // [pt]
constexpr int kWidthPerPoint = 25; // [1/100 mm]

void addOnce(QStringList& errors, const QString& message) {
    if (!errors.contains(message))
        errors << message;
}

} // namespace

int rankCountOf(const QString& countText) {
    const std::optional<qint64> count = readStrictInt(countText.trimmed());
    // Zero, negative and very large numbers all count as no number; the upper limit also keeps the
    // cast to int in range.
    return count && *count > 0 && *count <= kMostRankClasses * 1000 ? int(*count) : 0;
}

RankCountChange rankCountChange(const QString& text, int mostClasses) {
    const int count = rankCountOf(text);
    // With mostClasses 10, "12" becomes "10" with ten rows and a message, while "abc" stays in the
    // box with one row and no message.
    if (count == 0)
        return {text, 1, {}};
    if (count > mostClasses)
        return {QString::number(mostClasses), mostClasses,
                QStringLiteral("ランクは%1以内で設定して下さい。").arg(mostClasses)};
    return {text, count, {}};
}

QStringList rankGridErrors(const QString& countText, const std::vector<RankGridRow>& rows) {
    QStringList errors;
    if (rankCountOf(countText) == 0)
        addOnce(errors, kNoCount);
    appendRankRowErrors(errors, rows);
    return errors;
}

void appendRankRowErrors(QStringList& errors, const std::vector<RankGridRow>& rows) {
    // Upper bound of the last row whose bounds were both readable; empty until there is one.
    std::optional<double> upperBefore;
    for (const RankGridRow& row : rows) {
        const std::optional<double> lower = readReal(row.lowerText);
        const std::optional<double> upper = readReal(row.upperText);
        if (!lower || !upper) {
            addOnce(errors, kNotANumber);
            // An unreadable row is not checked for its width and leaves upperBefore alone, so the
            // next row is compared with the last readable one.
            continue;
        }
        // Classes may touch or leave gaps but not overlap: after 0 to 10, a lower bound of 10
        // passes and 9 fails. Equal bounds within a row fail as well.
        if (*upper <= *lower || (upperBefore && *lower < *upperBefore))
            addOnce(errors, kWrongRange);
        upperBefore = upper;
        const QString width = row.widthText.trimmed();
        if (width.isEmpty()) {
            addOnce(errors, kNoWidth);
            continue;
        }
        const std::optional<qint64> points = readStrictInt(width);
        if (!points || *points < kLeastWidth || *points > kLargestWidth)
            addOnce(errors, kWidthOutOfRange);
    }
}

QString rankSaveErrorText(const QStringList& errors) {
    QString text = QStringLiteral("以下のエラーにより保存できませんでした。\r\n"
                                  "修正後、再度実行してください。\r\n");
    for (const QString& e : errors)
        text += QStringLiteral("\r\n") + e;
    return text;
}

std::vector<RankClass> rankClassesOf(const std::vector<RankGridRow>& rows, int count,
                                     const std::vector<RankClass>& previous) {
    std::vector<RankClass> classes;
    // The count may exceed the rows at hand, so it is cut to them and to kMostRankClasses before
    // indexing.
    const int n = qBound(0, count, qMin(int(rows.size()), kMostRankClasses));
    for (int i = 0; i < n; ++i) {
        const RankGridRow& row = rows[std::size_t(i)];
        RankClass c = i < int(previous.size()) ? previous[std::size_t(i)] : RankClass{0, 0, 0, 0};
        const std::optional<double> lower = readReal(row.lowerText);
        const std::optional<double> upper = readReal(row.upperText);
        // Bounds are replaced as a pair, so a half-typed row never mixes a new lower bound with an
        // old upper one.
        if (lower && upper) {
            c.lower = *lower;
            c.upper = *upper;
        }
        // Points become 1/100 mm, so 2 gives 50. The clamp is wider than the range allowed for
        // saving and keeps the product within int.
        if (const std::optional<qint64> points = readStrictInt(row.widthText.trimmed()))
            c.width = int(std::clamp<qint64>(*points, 0, kLargestWidth * 100)) * kWidthPerPoint;
        c.color = row.color;
        classes.push_back(c);
    }
    return classes;
}

std::vector<RankGridRow> gridRowsOf(const std::vector<StoredRankClass>& stored) {
    std::vector<RankGridRow> rows;
    rows.reserve(stored.size());
    for (const StoredRankClass& c : stored)
        rows.push_back({c.lowerText, c.upperText, c.widthText, c.color});
    return rows;
}

std::vector<StoredRankClass> storedClassesOf(const std::vector<RankGridRow>& rows) {
    std::vector<StoredRankClass> stored;
    stored.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RankGridRow& r = rows[i];
        // Classes are renumbered from 1 by position.
        stored.push_back({QString::number(i + 1), r.lowerText, r.upperText, r.widthText, r.color});
    }
    return stored;
}

} // namespace m27
