#include "engine/UFlatFileWriter.h"

#include "platform/UException.h"

#include <QDir>
#include <QFileInfo>

TFlatFileWriter::~TFlatFileWriter() = default;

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
    FStream.reset();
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
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Cannot create \"%1\": %2").arg(path, file->errorString()));
    const QByteArray bom = BomOf(Encoding());
    if (!bom.isEmpty() && file->write(bom) != bom.size())
        throw Exception(QStringLiteral("Cannot write \"%1\": %2").arg(path, file->errorString()));
    FStream = std::move(file);
    FEncoding = EncodingOf(Encoding());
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

void TFlatFileWriter::WriteText(QStringView text) {
    if (!FStream) throw Exception(QStringLiteral("The file \"%1\" is not open").arg(ReplacedFileName()));
    if (FEncoder) {
        FBytes.resize(FEncoder->requiredSpace(text.size()));
        const char* end = FEncoder->appendToBuffer(FBytes.data(), text);
        FBytes.truncate(end - FBytes.constData());
    } else {
        FBytes = TTextEncoder::Encode(text.toString(), FEncoding);
    }
    if (FStream->write(FBytes) != FBytes.size())
        throw Exception(QStringLiteral("Cannot write \"%1\": %2").arg(ReplacedFileName(), FStream->errorString()));
}

void TFlatFileWriter::AfterWork() {
    if (!FStream) return;
    std::unique_ptr<QFile> file = std::move(FStream);
    if (!file->flush()) throw Exception(QStringLiteral("Cannot write \"%1\": %2").arg(ReplacedFileName(), file->errorString()));
    file->close();
}
