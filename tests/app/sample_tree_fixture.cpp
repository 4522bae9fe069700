/*
 * Generates one sample program tree per test suite and points the program folder at it around each
 * test. The tree lives from before the suite's first test until after its last, so a file changed
 * by one test, such as the settings written by storeInHouseMode, stays changed for the following
 * ones.
 */
#include "sample_tree_fixture.h"

#include "core/ini_file.h"
#include "core/program_paths.h"
#include "sample/sample_generator.h"

#include <QFile>

namespace m27::test {

QTemporaryDir* SampleTreeTest::tree_ = nullptr;

void SampleTreeTest::SetUpTestSuite() {
    tree_ = new QTemporaryDir;
    sample::SampleOptions options;
    options.outDir = tree_->path();
    ASSERT_TRUE(sample::generateSample(options).ok);
    // The required-file check looks for the program itself.
    QFile program(tree_->filePath("Bin/MIRELO27"));
    // Opening for writing creates the file, which stays empty.
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
}

void SampleTreeTest::TearDownTestSuite() {
    delete tree_;
    tree_ = nullptr;
}

void SampleTreeTest::SetUp() {
    setProgramFolder(tree_->filePath("Bin"));
}

void SampleTreeTest::TearDown() {
    setProgramFolder(QString());
}

void SampleTreeTest::storeInHouseMode() {
    IniFile ini;
    ASSERT_TRUE(ini.load(settingsFilePath()));
    ini.writeInteger(QStringLiteral("DEBUG"), QStringLiteral("USERID"), 1);
    ASSERT_TRUE(ini.save(settingsFilePath()).ok);
}

QString SampleTreeTest::treePath(const QString& name) {
    return tree_->filePath(name);
}

} // namespace m27::test
