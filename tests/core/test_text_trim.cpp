/*
 * Checks the text clean-up helpers: trimText works only on the two ends of a text, while
 * removeFullWidthSpaces and removeCommasAndQuotes take their characters out wherever they stand.
 */
#include "core/text_trim.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

TEST(TextTrim, TrimRemovesSpacesFullWidthSpacesAndControls) {
    struct Case {
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("\u3000A  "), "A"},
        {"\t\r\n name \r\n", "name"},
        {QStringLiteral(" \u3000 \u3000"), ""},
        {QStringLiteral("東\u3000京"), QStringLiteral("東\u3000京")}, // inner spaces stay
        {QStringLiteral("\u3000 A \u3000"), "A"},
        // Blanks only, in any order: empty.
        {QStringLiteral("\u3000\t\u3000"), ""},
        {QStringLiteral("\u3000\r\n \u3000\x01"), ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trimText(c.text), c.expected) << c.text.toStdString();
}

// Ordinary spaces must survive: the one between b and c stays while the four full-width ones go.
TEST(TextTrim, FullWidthSpacesAreRemovedEverywhere) {
    EXPECT_EQ(removeFullWidthSpaces(QStringLiteral("ab\u3000c")), "abc");
    EXPECT_EQ(removeFullWidthSpaces(QStringLiteral("\u3000a\u3000\u3000b c\u3000")), "ab c");
}

// Only the double quote counts as a quote here; the apostrophe and the outer blanks are kept.
TEST(TextTrim, CommasAndQuotesAreRemoved) {
    EXPECT_EQ(removeCommasAndQuotes("\"1,234\""), "1234");
    EXPECT_EQ(removeCommasAndQuotes(" a'b "), " a'b ");
}

} // namespace
} // namespace m27
