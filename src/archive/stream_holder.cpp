/*
 * Keeps one stream open at a time and lets an output file appear under its real name only once it
 * is complete. openOutput writes to a temporary sibling and remembers both paths; close finishes
 * the stream and passes the paths to replaceFile. Failures while opening or finishing the output
 * go through abandon, which empties the holder so that it can be used again. Both open calls start
 * with close, so opening a stream first commits the output before it and may throw on its account.
 */
#include "archive/stream_holder.h"

#include "archive/binary_stream.h"
#include "archive/text_stream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace Archive {

namespace {

[[noreturn]] void writeError()
{
    throw std::runtime_error("Error writing to file");
}

// Flushes a file's data to the disk.
bool syncFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

StreamHolder::StreamHolder()
    : StreamHolder(SecretForm::Scrambled)
{
}

StreamHolder::StreamHolder(SecretForm secretForm)
    : m_secretForm(secretForm)
{
}

StreamHolder::StreamHolder(SecretForm secretForm, FileDurability durability)
    : m_secretForm(secretForm)
    , m_durability(durability)
{
}

StreamHolder::~StreamHolder()
{
    abandon();
}

QString StreamHolder::temporarySibling(const QString& path)
{
    const QFileInfo info(path);
    // The same folder keeps the later move within one file system, as rename needs.
    const QDir dir = info.dir();
    for (;;) {
        const QString name = QStringLiteral(".%1.%2")
                                 .arg(info.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString candidate = dir.filePath(name);
        // A taken name leads to another draw. For "save.dat" and the draw 0x1f the name is
        // ".save.dat.0000001f". The file itself is not created here.
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

void StreamHolder::replaceFile(const QString& temporaryPath, const QString& path, FileDurability durability)
{
    // Synced before the rename: otherwise a crash could leave the final name on data that never
    // reached the disk.
    if (durability == FileDurability::Lasting && !syncFile(temporaryPath))
        writeError();
    // A file that replaces another keeps the other's permissions.
    const QFileInfo old(path);
    if (old.exists() && old.isFile())
        QFile::setPermissions(temporaryPath, old.permissions());
    // After a crash the folder holds the old file or the new one, each complete.
    if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(path).constData()) != 0)
        writeError();
}

void StreamHolder::openInput(const QString& path, bool binary, quint16 newestAccepted, QByteArray* headerData)
{
    close();
    if (binary) {
        auto stream = std::make_unique<BinaryInStream>();
        stream->open(path, newestAccepted, headerData);
        // Set only after open has succeeded, so a throw leaves the holder empty.
        m_in = std::move(stream);
    } else {
        auto stream = std::make_unique<TextInStream>();
        stream->open(path, newestAccepted, headerData);
        m_in = std::move(stream);
    }
}

void StreamHolder::openOutput(const QString& path, bool binary, quint16 version, const QByteArray& headerData)
{
    close();
    const QString temporary = temporarySibling(path);
    // Both paths are set before the file is created, so abandon can remove it if opening fails
    // part-way.
    m_outPath = path;
    m_outTemporaryPath = temporary;
    try {
        if (binary) {
            auto stream = std::make_unique<BinaryOutStream>(version);
            m_out = std::move(stream);
            static_cast<BinaryOutStream&>(*m_out).open(temporary, headerData);
        } else {
            auto stream = std::make_unique<TextOutStream>(version);
            m_out = std::move(stream);
            static_cast<TextOutStream&>(*m_out).open(temporary, headerData);
        }
        m_out->secretForm = m_secretForm;
    } catch (...) {
        abandon();
        throw;
    }
}

void StreamHolder::close()
{
    if (m_in) {
        if (auto* binary = dynamic_cast<BinaryInStream*>(m_in.get()))
            binary->close();
        else if (auto* text = dynamic_cast<TextInStream*>(m_in.get()))
            text->close();
        m_in.reset();
    }
    if (!m_out)
        return;
    try {
        if (auto* binary = dynamic_cast<BinaryOutStream*>(m_out.get()))
            binary->close();
        else if (auto* text = dynamic_cast<TextOutStream*>(m_out.get()))
            text->close();
        // Emptied before the move; if replaceFile throws, abandon has only the temporary file left
        // to remove.
        m_out.reset();
        replaceFile(m_outTemporaryPath, m_outPath, m_durability);
    } catch (...) {
        abandon();
        throw;
    }
    m_outPath.clear();
    m_outTemporaryPath.clear();
}

void StreamHolder::abandon()
{
    // The streams go first, so that none is still writing when the file is removed. With nothing
    // open this has no effect, so the destructor can call it after close.
    m_in.reset();
    m_out.reset();
    if (!m_outTemporaryPath.isEmpty())
        QFile::remove(m_outTemporaryPath);
    m_outPath.clear();
    m_outTemporaryPath.clear();
}

} // namespace Archive
