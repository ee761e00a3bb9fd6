#pragma once

#include "engine/UFileWriter.h"
#include "platform/UTextEncoding.h"

#include <QFile>
#include <QStringEncoder>
#include <memory>
#include <optional>

// A file writer that writes lines of text in its encoding. Opening moves an existing file of
// the same name to name + ".bak" and starts the file anew with the encoding's byte order mark.
class TFlatFileWriter : public TFileWriter {
public:
    ~TFlatFileWriter() override;

    void AfterWork() override;

    void OpenFlatFile();
    void WriteText(QStringView text);
    bool IsOpen() const { return FStream != nullptr; }

    // How an encoding name of the options is stored, and the byte order mark written first.
    static TTextEncoding EncodingOf(const QString& name);
    static QByteArray BomOf(const QString& name);

protected:
    QString FCurrentLine;

private:
    std::unique_ptr<QFile> FStream;
    // Chosen when the file opens; the bytes of each text reuse one buffer.
    TTextEncoding FEncoding = TTextEncoding::Utf8;
    std::optional<QStringEncoder> FEncoder;
    QByteArray FBytes;
};
