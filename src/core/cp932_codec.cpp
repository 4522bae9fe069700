#include "core/cp932_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <iconv.h>
#include <memory>

namespace m27::cp932 {

namespace {

// iconv descriptors are not thread-safe, so each call opens its own. Opening is
// cheap next to the file work around it.
struct IconvHandle {
    iconv_t cd;
    IconvHandle(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }
    bool valid() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

constexpr char16_t kReplacement = 0xFFFD;

} // namespace

QString decode(const QByteArray& bytes) {
    QString out;
    if (bytes.isEmpty())
        return out;
    IconvHandle h("UTF-16LE", "CP932");
    if (!h.valid())
        return QString::fromLatin1(bytes);
    out.reserve(bytes.size());

    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    std::unique_ptr<char16_t[]> buffer(new char16_t[inLeft + 1]);
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer.get());
        size_t outLeft = (inLeft + 1) * sizeof(char16_t);
        const size_t rc = iconv(h.cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(
            reinterpret_cast<const QChar*>(buffer.get()),
            static_cast<int>((outPtr - reinterpret_cast<char*>(buffer.get())) / sizeof(char16_t)));
        if (rc != static_cast<size_t>(-1))
            break;
        // An invalid or cut-off sequence: replace one character and go on, so
        // that a damaged file loses only the damaged characters.
        out.append(QChar(kReplacement));
        ++in;
        --inLeft;
        iconv(h.cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

std::optional<QByteArray> encode(const QString& text, QString* firstUnencodable) {
    QByteArray out;
    if (text.isEmpty())
        return out;
    IconvHandle h("CP932", "UTF-16LE");
    if (!h.valid())
        return std::nullopt;

    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
    size_t inLeft = static_cast<size_t>(text.size()) * sizeof(char16_t);
    out.resize(text.size() * 2 + 4);
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    const size_t rc = iconv(h.cd, &in, &inLeft, &outPtr, &outLeft);
    if (rc == static_cast<size_t>(-1) || inLeft != 0) {
        if (firstUnencodable) {
            const qsizetype at = (text.size() * 2 - static_cast<qsizetype>(inLeft)) / 2;
            firstUnencodable->clear();
            if (at >= 0 && at < text.size()) {
                const bool pair = text.at(at).isHighSurrogate() && at + 1 < text.size();
                *firstUnencodable = text.mid(at, pair ? 2 : 1);
            }
        }
        return std::nullopt;
    }
    out.resize(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

bool canEncode(const QString& text) {
    return encode(text).has_value();
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

ReadResult readLines(const QString& path, qint64 maxBytes) {
    ReadResult result;
    // A pipe or a device would be read without end.
    if (!QFileInfo(path).isFile())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return result;
    // What the file holds and a byte more (one that grew since): reading
    // the limit itself would reserve all of it for a file of a few lines.
    const QByteArray bytes = file.read(qMin(file.size(), maxBytes) + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > maxBytes)
        return result;
    result.ok = true;
    result.lines = splitLines(decode(bytes));
    return result;
}

namespace {

// Replaces the file by the bytes, or leaves it as it was.
WriteResult writeBytes(const QString& path, const QByteArray& bytes) {
    WriteResult result;
    // The buffer is flushed and checked before the replace: a write that stops
    // part-way (a full disk) shows only in the flush, and committing without
    // that check would put the cut-short file in the old one's place.
    QSaveFile file(path);
    bool written =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    if (!written)
        file.cancelWriting();
    if (!written || !file.commit()) {
        result.error = QStringLiteral("ファイルを書き込めませんでした。\r\n%1").arg(path);
        return result;
    }
    result.ok = true;
    return result;
}

WriteResult unencodable(const QString& bad) {
    WriteResult result;
    result.unencodable = bad;
    result.error = QStringLiteral("ファイルに書き込めない文字があります：%1").arg(bad);
    return result;
}

} // namespace

WriteResult writeLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        QString bad;
        const auto encoded = encode(line, &bad);
        if (!encoded)
            return unencodable(bad);
        bytes += *encoded;
        bytes += "\r\n";
    }
    return writeBytes(path, bytes);
}

WriteResult writeText(const QString& path, const QString& text) {
    QString bad;
    const auto encoded = encode(text, &bad);
    if (!encoded)
        return unencodable(bad);
    return writeBytes(path, *encoded);
}

} // namespace m27::cp932
