#pragma once

// The one open archive stream of an array load or save.
//
// A stream file being written never replaces a good file half-way: it is
// written under a temporary name beside its place and moved over the old file
// only when it has been closed without error. A file that is abandoned (an
// error, or the holder destroyed without closing) is removed and the old file
// stays as it was. A holder for a working copy (see FileDurability) skips
// the sync before the move: the move alone keeps each name whole while the
// system runs.

#include "archive/file_durability.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace Archive {

class InStream;
class OutStream;
enum class SecretForm : std::uint8_t;

class StreamHolder
{
public:
    StreamHolder();
    // Every output stream it opens writes the objects' secrets in that form.
    explicit StreamHolder(SecretForm secretForm);
    StreamHolder(SecretForm secretForm, FileDurability durability);
    ~StreamHolder();
    StreamHolder(const StreamHolder&) = delete;
    StreamHolder& operator=(const StreamHolder&) = delete;

    bool hasStream() const { return m_in || m_out; }
    // Null unless the holder holds a stream of that direction.
    InStream* getInStream() const { return m_in.get(); }
    OutStream* getOutStream() const { return m_out.get(); }

    // Closes the current stream (see close) and opens a binary or text stream
    // file. Throws the streams' errors.
    void openInput(const QString& path, bool binary, quint16 newestAccepted, QByteArray* headerData = nullptr);
    void openOutput(const QString& path, bool binary, quint16 version, const QByteArray& headerData);

    // Closes the current stream. An output file takes its place only now;
    // throws "Error writing to file" (and keeps the old file) when anything
    // written could not be stored.
    void close();
    // Drops the current stream; an output file in progress is removed.
    void abandon();

    // The temporary name a file is written under before it replaces `path`:
    // hidden, beside it, and never matching the listings of stream files.
    static QString temporarySibling(const QString& path);
    // Moves a complete file over `path` in one step, after making its data
    // durable unless it belongs to a working copy. Throws "Error writing to
    // file" on failure.
    static void replaceFile(const QString& temporaryPath, const QString& path,
                            FileDurability durability = FileDurability::Lasting);

private:
    std::unique_ptr<InStream> m_in;
    std::unique_ptr<OutStream> m_out;
    SecretForm m_secretForm;
    FileDurability m_durability = FileDurability::Lasting;
    QString m_outPath;
    QString m_outTemporaryPath;
};

} // namespace Archive
