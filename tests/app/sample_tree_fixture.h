#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A generated program tree (the tiny sample) shared by the tests of one test
// suite, with the program folder pointed at it for each test.
namespace m27::test {

class SampleTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A path under the tree's root.
    static QString treePath(const QString& name);
    // Puts the tree's settings file in in-house mode (DEBUG USERID=1).
    static void storeInHouseMode();

private:
    static QTemporaryDir* tree_;
};

} // namespace m27::test
