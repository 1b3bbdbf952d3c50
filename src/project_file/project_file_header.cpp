/*
 * Writes and reads the header as a plain run of big-endian fields. Each header version only
 * appends fields to the one before, so reading goes field by field and stops where the file's
 * version ends, filling in what older files imply. The return value is the header's length, which
 * is where the container starts.
 */
#include "project_file/project_file_header.h"

#include <QDataStream>
#include <QIODevice>
#include <QObject>

namespace {

// The header is a format of its own, independent of Qt's defaults.
void pin(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_5_4);
    stream.setByteOrder(QDataStream::BigEndian);
}

} // namespace

bool ProjectFileHeader::write(QIODevice* device) const
{
    QDataStream out(device);
    pin(out);
    const QByteArray uuid = projectUuid.toRfc4122();
    out << Magic << CurrentVersion;
    // Written raw because streaming a QByteArray would put a four-byte length in front of the 16
    // bytes.
    out.writeRawData(uuid.constData(), uuid.size());
    out << contentCode << saveRevision << productKind << flavour;
    return true;
}

int ProjectFileHeader::read(QIODevice* device, QString& error)
{
    QDataStream in(device);
    pin(in);
    // After each read: running out of data is a truncated header, any other
    // failure a corrupt one.
    auto failed = [&](int& result) {
        // Returns true when reading must stop, with the value to return in result. A truncated
        // header leaves the error text untouched; only the corrupt case sets it.
        switch (in.status()) {
        case QDataStream::Ok:
            return false;
        case QDataStream::ReadPastEnd:
            result = Truncated;
            return true;
        default:
            error = QObject::tr("Error parsing file header");
            result = Failed;
            return true;
        }
    };
    int result = 0;

    std::uint32_t magic = 0;
    in >> magic;
    if (failed(result))
        return result;
    if (magic != Magic) {
        error = QObject::tr("Unrecognised file format");
        return Failed;
    }
    std::uint16_t version = 0;
    in >> version;
    if (failed(result))
        return result;
    if (version > CurrentVersion) {
        // Which format it is and which this program reads tell the user
        // what to do: open it with a newer version.
        error = QObject::tr("File format is too new: the project file is in format %1, and this version of the "
                            "program reads formats up to %2. Open it with a newer version of the program.")
                    .arg(version)
                    .arg(CurrentVersion);
        return Failed;
    }
    char uuid[16];
    const int got = in.readRawData(uuid, sizeof uuid);
    if (got < 0) {
        error = QObject::tr("Error parsing file header");
        return Failed;
    }
    // Raw reads report a short count, so truncation is detected here by the count and not through
    // failed.
    if (got < int(sizeof uuid))
        return Truncated;
    headerVersion = version;
    projectUuid = QUuid::fromRfc4122(QByteArrayView(uuid, sizeof uuid));

    if (version == 0) {
        productKind = 1;
        flavour = 0;
        // Magic 4, version 2 and identity 16 make 22. The later fields add 1, 4, 1 and 1 bytes,
        // giving 23, 27, 28 and 29.
        return 22;
    }
    in >> contentCode;
    if (failed(result))
        return result;
    if (version == 1) {
        productKind = 1;
        flavour = 0;
        return 23;
    }
    in >> saveRevision;
    if (failed(result))
        return result;
    if (version == 2) {
        productKind = 1;
        flavour = 0;
        return 27;
    }
    in >> productKind;
    if (failed(result))
        return result;
    if (version == 3) {
        // Version 3 names the product but not the edition: product kind 2 implies the default
        // edition 1, any other kind gives 0.
        flavour = productKind == 2 ? 1 : 0;
        return 28;
    }
    in >> flavour;
    if (failed(result))
        return result;
    return 29;
}
