#include "fuzz_support.h"

#include "core/user_message.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <dlfcn.h>
#include <iconv.h>
#include <memory>
#include <string>
#include <vector>

namespace m27::fuzz {

namespace {

std::unique_ptr<QTemporaryDir> scratch;
QString keptScratch; // M27_FUZZ_SCRATCH: a folder of one's own, kept

} // namespace

void start(int* argc, char*** argv) {
    // Never destroyed: at exit Qt's own globals may already be gone.
    new QCoreApplication(*argc, *argv);
    keptScratch = qEnvironmentVariable("M27_FUZZ_SCRATCH");
    if (!keptScratch.isEmpty()) {
        if (!QDir().mkpath(keptScratch))
            fail("cannot make the folder of M27_FUZZ_SCRATCH");
    } else {
        scratch = std::make_unique<QTemporaryDir>();
        if (!scratch->isValid())
            fail("no scratch folder");
    }
    setUserMessageHandler([](MessageKind, const QString&) { return true; });
    std::atexit([] { scratch.reset(); });
}

QString scratchPath(const QString& name) {
    return keptScratch.isEmpty() ? scratch->filePath(name) : QDir(keptScratch).filePath(name);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write a scratch file");
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

} // namespace m27::fuzz

// The text codec opens an iconv converter for every line it converts. That
// costs next to nothing in the program, but under AddressSanitizer opening and
// closing one took half the time of a settings save, so the fuzz programs keep
// each converter open (one per pair of encodings and thread) and hand it out
// reset to its initial state. The conversions themselves are unchanged.
namespace {

using IconvOpen = iconv_t (*)(const char*, const char*);
using IconvClose = int (*)(iconv_t);

struct OpenConverter {
    std::string to;
    std::string from;
    iconv_t cd;
};
thread_local std::vector<OpenConverter> openConverters;

IconvOpen realIconvOpen() {
    static const auto real = reinterpret_cast<IconvOpen>(dlsym(RTLD_NEXT, "iconv_open"));
    return real;
}

} // namespace

extern "C" iconv_t iconv_open(const char* to, const char* from) {
    for (const OpenConverter& open : openConverters) {
        if (open.to == to && open.from == from) {
            iconv(open.cd, nullptr, nullptr, nullptr, nullptr);
            return open.cd;
        }
    }
    const iconv_t cd = realIconvOpen()(to, from);
    if (cd != reinterpret_cast<iconv_t>(-1))
        openConverters.push_back({to, from, cd});
    return cd;
}

extern "C" int iconv_close(iconv_t cd) {
    for (const OpenConverter& open : openConverters) {
        if (open.cd == cd)
            return 0;
    }
    static const auto real = reinterpret_cast<IconvClose>(dlsym(RTLD_NEXT, "iconv_close"));
    return real(cd);
}
