/*
 * Checks that a CSV line gives exactly lastIndex + 1 fields, with missing ones empty and surplus
 * ones dropped.
 */
#include "core/csv_split.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

TEST(CsvSplit, SplitsIntoAFixedNumberOfFields) {
    struct Case {
        QString line;
        int lastIndex;
        QStringList expected;
    };
    // Quotes switch comma protection on and off and are dropped themselves, so a doubled quote
    // leaves nothing: "say ""hi""" becomes say hi.
    const Case cases[] = {
        {"a,b,c,d", 2, {"a", "b", "c"}},
        {"a,\"x,y\",b", 2, {"a", "xy", "b"}},
        {"a,", 2, {"a", "", ""}},
        {"", 2, {"", "", ""}},
        {"a,b,c", 2, {"a", "b", "c"}},
        {" a , b ", 2, {" a ", " b ", ""}},
        {"\"say \"\"hi\"\"\",2", 1, {"say hi", "2"}},
        {"\"open,quote,a", 1, {"openquotea", ""}}, // an unclosed quote runs to the end
        {"x,y", 0, {"x"}},
        {"1,2,", 2, {"1", "2", ""}},
        {"1,2,", 3, {"1", "2", "", ""}},
        {"東京,大阪", 1, {"東京", "大阪"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitCsvLine(c.line, c.lastIndex), c.expected) << c.line.toStdString();
}

TEST(CsvSplit, NegativeLastIndexGivesNoFields) {
    EXPECT_TRUE(splitCsvLine("a,b", -1).isEmpty());
}

} // namespace
} // namespace m27
