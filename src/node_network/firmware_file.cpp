/*
 * Decides whether a firmware bundle may be used by hashing its content and comparing the result
 * with the digest beside it. open() does this work and leaves the file open for the caller only on
 * Ready; check() runs the same path for the state alone.
 */
#include "node_network/firmware_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace FirmwareFile {

namespace {

bool isBundle(const QFileInfo& info)
{
    return info.isFile() && info.size() > 0;
}

// The digest's 64 hexadecimal characters, lowercase; empty when the file
// holds no such digest first.
QByteArray readChecksum(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    // Asking for one byte more than the limit tells a file of exactly 1024 bytes from a longer one
    // without reading the latter whole.
    const QByteArray text = file.read(MaxChecksumFileSize + 1);
    if (text.size() > MaxChecksumFileSize)
        return {};
    const QByteArray digest = text.trimmed().left(64).toLower();
    if (digest.size() != 64)
        return {};
    for (char c : digest)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return {};
    // The digest ends the line or is followed by a blank and a name.
    const QByteArray rest = text.trimmed().mid(64);
    // Refuses a longer run of digits, such as a 128-character SHA-512 digest, whose first 64 would
    // pass the test above.
    if (!rest.isEmpty() && rest.at(0) != ' ' && rest.at(0) != '\t')
        return {};
    return digest;
}

} // namespace

QString checksumPath(const QString& path)
{
    return path + QStringLiteral(".sha256");
}

bool isPresent(const QString& path)
{
    return isBundle(QFileInfo(path)) && QFileInfo(checksumPath(path)).isFile();
}

State open(QFile& file)
{
    const QString path = file.fileName();
    file.close();
    if (!isBundle(QFileInfo(path)) || !file.open(QIODevice::ReadOnly))
        return State::Missing;
    const QByteArray expected = readChecksum(checksumPath(path));
    if (expected.isEmpty()) {
        file.close();
        return State::NoChecksum;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Hashing leaves the position at the end of the file, so it must go back to 0 before the
    // caller reads.
    if (!hash.addData(&file) || !file.seek(0)) {
        file.close();
        return State::Missing;
    }
    if (hash.result().toHex() != expected) {
        file.close();
        return State::Damaged;
    }
    return State::Ready;
}

State check(const QString& path)
{
    QFile file(path);
    const State state = open(file);
    file.close();
    return state;
}

} // namespace FirmwareFile
