#include "engine/UFlatFileWriter.h"

#include "platform/UException.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

TFlatFileWriter::~TFlatFileWriter() { CloseQuietly(); }

// A run that ended without AfterWork (its reader failed) still leaves the rows it wrote.
void TFlatFileWriter::CloseQuietly() {
    if (!FStream) return;
    try {
        Flush(0);
    } catch (const std::exception&) {
    }
    FStream.reset();
}

TTextEncoding TFlatFileWriter::EncodingOf(const QString& name) {
    if (name == u"ANSI") return TTextEncoding::Ansi;
    if (name == u"UTF-8 + BOM") return TTextEncoding::Utf8Bom;
    if (name.contains(QLatin1String("UTF-8"))) return TTextEncoding::Utf8;
    if (name == u"Unicode Big Endian") return TTextEncoding::Utf16BE;
    return TTextEncoding::Utf16LE;
}

QByteArray TFlatFileWriter::BomOf(const QString& name) {
    // Only the names that ask for one get a mark; other unknown names mean UTF-16 without it.
    if (name == u"UTF-8 + BOM" || name == u"Unicode" || name == u"Unicode Big Endian")
        return TTextEncoder::Bom(EncodingOf(name));
    return {};
}

void TFlatFileWriter::OpenFlatFile() {
    CloseQuietly();
    const QString path = ReplacedFileName();
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw Exception(QStringLiteral("Cannot create \"%1\"").arg(info.absolutePath()));
    if (QFile::exists(path)) {
        const QString bak = path + QStringLiteral(".bak");
        if (QFile::exists(bak)) QFile::remove(bak);
        if (!QFile::rename(path, bak)) throw Exception(QStringLiteral("Cannot rename \"%1\" to \"%2\"").arg(path, bak));
    }
    auto file = std::make_unique<QFile>(path);
    // Unbuffered: the writer buffers itself, so it knows which text reached the file.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw Exception(QStringLiteral("Cannot create \"%1\": %2").arg(path, file->errorString()));
    const QString encoding = EffectiveEncoding();
    const QByteArray bom = BomOf(encoding);
    if (!bom.isEmpty() && file->write(bom) != bom.size())
        throw Exception(QStringLiteral("Cannot write \"%1\": %2").arg(path, file->errorString()));
    FStream = std::move(file);
    FBuffer.clear();
    FBufferedRecords = 0;
    FWrittenSize = bom.size();
    FWriteFailed = false;
    FWriteError.clear();
    FLostRows = {};
    FEncoding = EncodingOf(encoding);
    FEncoder.reset();
    // Stateless: each text is converted whole, as a text written on its own would be.
    const auto flags = QStringConverter::Flag::Stateless;
    switch (FEncoding) {
        case TTextEncoding::Utf8:
        case TTextEncoding::Utf8Bom: FEncoder.emplace(QStringConverter::Utf8, flags); break;
        case TTextEncoding::Utf16LE: FEncoder.emplace(QStringConverter::Utf16LE, flags); break;
        case TTextEncoding::Utf16BE: FEncoder.emplace(QStringConverter::Utf16BE, flags); break;
        case TTextEncoding::Ansi: break;
    }
}

void TFlatFileWriter::Append(QStringView text) {
    if (!FStream) throw Exception(QStringLiteral("The file \"%1\" is not open").arg(ReplacedFileName()));
    // After a refused write the file ends at the last whole record: text written after a gap
    // would make it look whole.
    if (FWriteFailed) throw Exception(FWriteError);
    if (FEncoder) {
        const qsizetype start = FBuffer.size();
        const qsizetype needed = start + FEncoder->requiredSpace(text.size());
        // The buffer keeps its room from flush to flush; grown by resize alone it would be
        // reallocated for nearly every record.
        if (needed > FBuffer.capacity()) FBuffer.reserve(std::max(needed, 2 * kBufferBytes));
        FBuffer.resize(needed);
        const char* end = FEncoder->appendToBuffer(FBuffer.data() + start, text);
        FBuffer.truncate(end - FBuffer.constData());
    } else {
        FBuffer += TTextEncoder::Encode(text.toString(), FEncoding);
    }
}

void TFlatFileWriter::WriteText(QStringView text) {
    Append(text);
    if (FBuffer.size() >= kBufferBytes) Flush(0);
}

void TFlatFileWriter::WriteRecordText(QStringView text) {
    Append(text);
    ++FBufferedRecords;
    if (FBuffer.size() >= kBufferBytes) Flush(1);
}

void TFlatFileWriter::Flush(std::int64_t failingRecords) {
    if (FBuffer.isEmpty()) return;
    // A write cut short is tried on, so that the error of the write that fails is the one told.
    qint64 written = 0;
    while (written < FBuffer.size()) {
        const qint64 n = FStream->write(FBuffer.constData() + written, FBuffer.size() - written);
        if (n <= 0) break;
        written += n;
    }
    if (written == FBuffer.size()) {
        FWrittenSize += written;
        FBuffer.resize(0);
        FBufferedRecords = 0;
        return;
    }
    const QString message =
        QStringLiteral("Cannot write \"%1\": %2").arg(ReplacedFileName(), FStream->errorString());
    // A record cut in half is worse than none: the file ends where the last whole write ended.
    if (written > 0) FStream->resize(FWrittenSize);
    FLostRows.Rows += std::max<std::int64_t>(FBufferedRecords - failingRecords, 0);
    FLostRows.Message = message;
    FWriteFailed = true;
    FWriteError = message;
    FBuffer.clear();
    FBufferedRecords = 0;
    throw Exception(message);
}

void TFlatFileWriter::AfterWork() {
    if (!FStream) return;
    try {
        Flush(0);
    } catch (...) {
        FStream.reset();
        throw;
    }
    std::unique_ptr<QFile> file = std::move(FStream);
    file->close();
    if (file->error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Cannot write \"%1\": %2").arg(ReplacedFileName(), file->errorString()));
}
