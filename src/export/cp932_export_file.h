#pragma once

#include <QSaveFile>
#include <QString>

namespace m27 {

// An output file written in code page 932 piece by piece. The text goes to a
// temporary file beside the target, which replaces the target only at
// commit(): a stopped or failed export leaves no half-written file behind.
// After the first failure every call returns false and error() says why.
class Cp932ExportFile {
public:
    explicit Cp932ExportFile(const QString& path) : file_(path) {}

    bool open();
    // The text as it stands: line ends are the caller's.
    bool write(const QString& text);
    bool commit();
    void cancel() { file_.cancelWriting(); }
    const QString& error() const { return error_; }

private:
    QSaveFile file_;
    QString error_;
};

} // namespace m27
