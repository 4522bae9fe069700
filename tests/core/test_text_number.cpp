/*
 * Each test feeds text to one group of number helpers and checks the result against fixed values.
 * readInt is lenient and turns what it cannot read into 0, while readStrictInt and readReal return
 * an empty optional, so their callers can tell a zero from a failure. The padding helpers build
 * text of a given width, some from plain strings and some after reading the text as a number.
 */
#include "core/text_number.h"

#include <gtest/gtest.h>
#include <limits>

namespace m27 {
namespace {

TEST(TextNumber, ReadsNumbersAsInputFieldsDo) {
    struct Case {
        QString text;
        qint64 expected;
    };
    // Fractions are cut toward zero, not rounded: 12.9 gives 12 and -3.7 gives -3. Hex after $ is
    // taken as a signed 32-bit value, so $FFFFFFFF is -1. Values outside the qint64 range give 0
    // instead of the nearest limit.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {" 42 ", 42},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"2.5e-1", 0},
        {"$1F", 31},
        {"$1f", 31},
        {"$XYZ", 0},
        {"$", 0},
        {"$FFFFFFFF", -1},
        {"$100000000", 0}, // wider than 32 bits
        {"12,5", 0},
        {"12.9", 12},
        {"-3.7", -3},
        {"+7", 7},
        {"5.", 5},
        {".5", 0},
        {".", 0},
        {"-", 0},
        {"1e", 0},
        {"1 2", 0},
        {"42x", 0},
        {"\t42", 0},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", 0},
        {"9007199254740993", 9007199254740993LL}, // not exact as a double
        {"1e19", 0},
        {"1e400", 0},
        {"1e-400", 0},
        {"１２", 0}, // full-width digits are not numbers
    };
    for (const Case& c : cases)
        EXPECT_EQ(readInt(c.text), c.expected) << c.text.toStdString();
}

TEST(TextNumber, StrictIntAcceptsOnlyIntegers) {
    struct Case {
        QString text;
        std::optional<qint64> expected;
    };
    // A leading blank is accepted but a trailing one is not. Whole values written as 1.0 or 1e3
    // are refused, although readInt takes 1e3 as 1000.
    const Case cases[] = {
        {"12", 12},
        {"-12", -12},
        {"+0", 0},
        {" 7", 7},
        {"$A", 10},
        {"", {}},
        {"1.0", {}},
        {"7 ", {}},
        {"x", {}},
        {"1e3", {}},
        {"99999999999999999999", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readStrictInt(c.text), c.expected) << c.text.toStdString();
}

TEST(TextNumber, RealsAreDecimalNumbersWithBlanksAroundThem) {
    struct Case {
        QString text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"1234 ", 1234.0}, // an estimated value keeps its marking blank
        {" -0.5", -0.5},   {"+12.", 12.0}, {".25", 0.25}, {"1e3", 1000.0}, {"2.5E-1", 0.25},
        {"", {}},          {"   ", {}},    {".", {}},     {"1,000", {}},   {"12a", {}},
        {"1e", {}},        {"$10", {}},    {"inf", {}},   {"nan", {}},     {"1e999", {}},
        {"１２", {}}, // full-width digits are no number
    };
    for (const Case& c : cases)
        EXPECT_EQ(readReal(c.text), c.expected) << c.text.toStdString();
}

// The text is read as a number before it is padded: " 12.9" becomes 12 and then "0012", and "abc"
// becomes 0 and then "00".
TEST(TextNumber, NumberTextIsZeroPaddedWithoutCutting) {
    EXPECT_EQ(zeroPadNumberText("7", 3), "007");
    EXPECT_EQ(zeroPadNumberText("12345", 3), "12345");
    EXPECT_EQ(zeroPadNumberText(" 12.9", 4), "0012");
    EXPECT_EQ(zeroPadNumberText("abc", 2), "00");
}

TEST(TextNumber, NumberFieldsHaveAFixedWidth) {
    struct Case {
        QString text;
        int width;
        QString expected;
    };
    // Blank text stays blank at full width, but unreadable text is written as 0. A number too long
    // for the field keeps its first characters, unlike in the padding helpers, and a width of 0 or
    // less gives empty text.
    const Case cases[] = {
        {"12", 5, "   12"}, {"", 5, "     "},    {"   ", 5, "     "},  {"x", 5, "    0"},
        {"0", 5, "    0"},  {"1.5", 5, "    0"}, // decimals are not integers
        {"-4", 3, " -4"},   {"$10", 4, "  16"},  {"123456", 3, "123"}, {"", 25, QString(25, u' ')},
        {"12", 0, ""},      {"12", -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumberField(c.text, c.width), c.expected)
            << c.text.toStdString() << " width " << c.width;
}

TEST(TextNumber, PaddingNeverCuts) {
    EXPECT_EQ(padLeft("ab", 4), "  ab");
    EXPECT_EQ(padLeft("abcde", 4), "abcde");
    EXPECT_EQ(padRight("ab", 4), "ab  ");
    EXPECT_EQ(padRight("abcde", 4), "abcde");
    EXPECT_EQ(zeroPadLeft("9", 3), "009");
    EXPECT_EQ(padNumberLeft(-5, 4), "  -5");
    EXPECT_EQ(zeroPadNumber(42, 5), "00042");
    EXPECT_EQ(zeroPadNumber(123456, 5), "123456");
    EXPECT_EQ(padLeft("ab", -3), "ab");
    // Widths count UTF-16 units, so a Japanese name pads like any other text.
    EXPECT_EQ(padRight("東京", 4), "東京  ");
}

TEST(TextNumber, TextOrDefaultOnlyReplacesTheEmptyText) {
    EXPECT_EQ(textOrDefault("", "-"), "-");
    EXPECT_EQ(textOrDefault(" ", "-"), " ");
    EXPECT_EQ(textOrDefault("a", "-"), "a");
}

} // namespace
} // namespace m27
