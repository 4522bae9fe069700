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
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FUNC_TRIM(c.text), c.expected) << c.text.toStdString();
}

TEST(TextTrim, DelZspaceRemovesEveryFullWidthSpace) {
    EXPECT_EQ(FUNC_DEL_ZSPACE(QStringLiteral("ab\u3000c")), "abc");
    EXPECT_EQ(FUNC_DEL_ZSPACE(QStringLiteral("\u3000a\u3000\u3000b c\u3000")), "ab c");
}

TEST(TextTrim, CsvCleanRemovesCommasAndQuotes) {
    EXPECT_EQ(FUNC_CSV_CLEAN("\"1,234\""), "1234");
    EXPECT_EQ(FUNC_CSV_CLEAN(" a'b "), " a'b ");
}

} // namespace
} // namespace m27
