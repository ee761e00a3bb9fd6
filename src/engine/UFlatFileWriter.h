#pragma once

#include "engine/UFileWriter.h"
#include "platform/UTextEncoding.h"

#include <QFile>
#include <QStringEncoder>
#include <memory>
#include <optional>
#include <utility>

// A file writer that writes lines of text in its encoding. Opening moves an existing file of
// the same name to name + ".bak" and starts the file anew with the encoding's byte order mark.
//
// Text is gathered in a buffer of the writer's own and written when it holds kBufferBytes, and
// at the end. A write the file system refuses (disk full, file size limit) is never lost
// silently: the file is cut back to the end of the last complete write, the records whose
// text was in the buffer are counted as lost rows, and the error passes on.
class TFlatFileWriter : public TFileWriter {
public:
    static constexpr qsizetype kBufferBytes = 64 * 1024;

    ~TFlatFileWriter() override;

    // Writes what the buffer holds and closes the file; a failed write raises.
    void AfterWork() override;

    void OpenFlatFile();
    void WriteText(QStringView text);
    // The text of one record: the record counts as written once the buffer holding it is.
    void WriteRecordText(QStringView text);
    bool IsOpen() const { return FStream != nullptr; }
    // A write the file system refused: the file ends where the last whole write ended, and no
    // later text is written after that gap.
    bool WriteFailed() const { return FWriteFailed; }
    // The encoding the file is written in, chosen when it opened.
    TTextEncoding FileEncoding() const { return FEncoding; }
    // The encoding name in effect: Encoding, or the writer's default when that is empty.
    QString EffectiveEncoding() const { return Encoding().isEmpty() ? DefaultEncoding() : Encoding(); }

    std::int64_t UncommittedRowCount() const override { return FBufferedRecords; }
    TLostRows TakeLostRows() override { return std::exchange(FLostRows, {}); }

    // How an encoding name of the options is stored, and the byte order mark written first.
    static TTextEncoding EncodingOf(const QString& name);
    static QByteArray BomOf(const QString& name);

protected:
    // The encoding of a writer whose Encoding is empty (UTF-16 little-endian without a mark
    // unless a writer knows better).
    virtual QString DefaultEncoding() const { return {}; }

    QString FCurrentLine;

private:
    void CloseQuietly();
    void Append(QStringView text);
    // Writes the buffer; `failingRecords` of the records in it fail with the caller's own
    // error, the others become lost rows.
    void Flush(std::int64_t failingRecords);

    std::unique_ptr<QFile> FStream;
    QByteArray FBuffer;
    std::int64_t FBufferedRecords = 0;
    // Bytes of the file known to be written.
    qint64 FWrittenSize = 0;
    bool FWriteFailed = false;
    QString FWriteError;
    TLostRows FLostRows;
    // Chosen when the file opens; the bytes of each text reuse one buffer.
    TTextEncoding FEncoding = TTextEncoding::Utf8;
    std::optional<QStringEncoder> FEncoder;
};
