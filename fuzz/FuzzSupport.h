#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace fuzz {

// Stops the run with a message: libFuzzer keeps the input as a crash artifact.
[[noreturn]] inline void Fail(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "FUZZ FAILURE: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

inline QString Text(const uint8_t* data, size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// One file per process, rewritten for every input: the readers under test read files.
class TScratchFile {
public:
    explicit TScratchFile(const char* suffix) {
        const char* tmp = std::getenv("TMPDIR");
        FPath = QString::fromLocal8Bit(tmp && *tmp ? tmp : "/tmp") + QStringLiteral("/tarnlight-fuzz-%1%2")
                                                                        .arg(::getpid())
                                                                        .arg(QString::fromLatin1(suffix));
    }
    ~TScratchFile() { std::remove(FPath.toLocal8Bit().constData()); }
    const QString& Path() const { return FPath; }
    void Write(const uint8_t* data, size_t size) const {
        FILE* file = std::fopen(FPath.toLocal8Bit().constData(), "wb");
        if (!file) Fail("cannot write the scratch file", FPath);
        if (size > 0 && std::fwrite(data, 1, size, file) != size) Fail("short write", FPath);
        std::fclose(file);
    }

private:
    QString FPath;
};

}  // namespace fuzz
