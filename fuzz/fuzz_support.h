#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// What every fuzz target shares: a Qt application object, a scratch folder
// for the files the readers take, and messages that go nowhere.
namespace m27::fuzz {

// Creates the application object and the scratch folder and silences the
// user messages. Call from LLVMFuzzerInitialize.
void start(int* argc, char*** argv);

// A path in the scratch folder, which lies under TMPDIR and goes at exit. The
// environment variable M27_FUZZ_SCRATCH names a folder to use instead and to
// keep, for looking at the files a run leaves.
QString scratchPath(const QString& name);

// Writes the bytes to the file, replacing it; aborts when that fails, since a
// target that cannot write its input tests nothing.
void writeFile(const QString& path, const QByteArray& bytes);

// The fuzzer's input as a QByteArray over its bytes, without a copy.
inline QByteArray inputBytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A broken promise of a reader: stops the run so that libFuzzer keeps the
// input.
[[noreturn]] void fail(const char* what);

} // namespace m27::fuzz
