#include "received_project.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/project_properties.h"
#include "model/core/remote_device.h"
#include "model/output/controller.h"
#include "model/programming/fixture.h"
#include "node_network/override_database_storage.h"
#include "pellin_core/io/file_archive.h"
#include "project_file/project_file_header.h"
#include "project_file/tarnel_base_project.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// The uploaded container opened as a database of its own: the override
// database's receiving end reads the same packing.
class DatabaseReader : public OverrideDatabaseStorage
{
public:
    ReceivedProject::Database read;

protected:
    bool apply() override
    {
        if (const auto properties =
                Archive::findCommittedObject<ProjectProperties>(ProjectProperties::SingletonId, databaseId()))
            read.location = properties->getLocationData();
        if (const auto controller = Archive::findCommittedObject<Controller>(0, databaseId()))
            read.kinetSync = controller->getKinetSync();
        auto& stations = read.stations;
        for (auto it = Archive::getIterator(RemoteDevice::_getArrayId(), databaseId()); it.next();) {
            const auto device = it.getAs<RemoteDevice>();
            if (!device || device->getStationId() < 0)
                continue;
            if (stations.size() >= ReceivedProject::MaxStations)
                break;
            stations.push_back({device->getType(), device->getNumber()});
        }
        for (auto it = Archive::getIterator(Fixture::_getArrayId(), databaseId()); it.next();) {
            if (const auto fixture = it.getAs<Fixture>())
                read.fixtureRevisions[std::uint32_t(it.getObjectId())] = fixture.getSequenceNumber();
        }
        return true;
    }
};

} // namespace

bool ReceivedProject::openContainer(FileArchive& archive, const QByteArray& bytes)
{
    archive.setRejectSpecialEntries(true);
    // The bytes are handed over whole, once; they outlive the reading.
    auto given = std::make_shared<bool>(false);
    return archive.openReader(
        [&bytes, given](const void** buffer) -> ssize_t {
            if (*given)
                return 0;
            *given = true;
            *buffer = bytes.constData();
            return bytes.size();
        },
        FileArchive::TarGz);
}

QUuid ReceivedProject::projectUuidOf(const QByteArray& file)
{
    QByteArray bytes = file; // shared, not copied: the buffer only reads
    QBuffer device(&bytes);
    if (!device.open(QIODevice::ReadOnly))
        return {};
    ProjectFileHeader header;
    QString error;
    if (header.read(&device, error) > 0 && !header.projectUuid.isNull())
        return header.projectUuid;
    return containerProjectUuid(file);
}

QUuid ReceivedProject::containerProjectUuid(const QByteArray& file)
{
    QTemporaryDir unpacked;
    if (!unpacked.isValid())
        return {};
    const QString marker =
        QLatin1String(ProjectMembers::Database) + QLatin1Char('/') + QLatin1String(ProjectMembers::Marker);
    {
        const QByteArray scanned = file.left(MaxScannedBytes);
        FileArchive archive;
        archive.setExtractionLimits({1, MaxMarkerBytes, MaxMarkerBytes});
        if (!openContainer(archive, scanned))
            return {};
        const bool extracted = archive.extractFile(marker, unpacked.path());
        archive.close();
        if (!extracted)
            return {};
    }
    QFile markerFile(QDir(unpacked.path()).filePath(marker));
    if (!markerFile.open(QIODevice::ReadOnly))
        return {};
    // As the archive writes its header file: the header blob, then the identity.
    QDataStream in(&markerFile);
    QByteArray headerData;
    QUuid uuid;
    in >> headerData >> uuid;
    return in.status() == QDataStream::Ok ? uuid : QUuid();
}

qsizetype ReceivedProject::containerStart(const QByteArray& file)
{
    QByteArray bytes = file; // shared, not copied
    QBuffer device(&bytes);
    if (!device.open(QIODevice::ReadOnly))
        return 0;
    ProjectFileHeader header;
    QString error;
    return header.read(&device, error) > 0 ? qsizetype(device.pos()) : 0;
}

QByteArray ReceivedProject::uploadedPartOf(const QByteArray& file)
{
    return file.mid(containerStart(file));
}

QStringList ReceivedProject::frameArraysOf(const QByteArray& file)
{
    const QByteArray container = file.mid(containerStart(file));
    FileArchive archive;
    QStringList members;
    if (!openContainer(archive, container) || !archive.list(members))
        members.clear();
    archive.close();
    const QString prefix = QLatin1String(ProjectMembers::FrameArrays) + QLatin1Char('/');
    const QString suffix = QStringLiteral(".fa");
    QStringList names;
    for (const QString& member : members) {
        if (names.size() >= MaxListedMembers)
            break;
        if (member.startsWith(prefix) && member.endsWith(suffix))
            names.append(member.mid(prefix.size(), member.size() - prefix.size() - suffix.size()));
    }
    return names;
}

ReceivedProject::Database ReceivedProject::databaseOf(const QByteArray& file)
{
    DatabaseReader reader;
    if (!readDatabase(reader, file.mid(containerStart(file))))
        return {};
    return reader.read;
}

bool ReceivedProject::readDatabase(OverrideDatabaseStorage& reader, const QByteArray& container)
{
    const std::shared_ptr<QFile> download = reader.downloadFile();
    if (!download || !download->isOpen() || download->write(container) != container.size())
        return false;
    download->flush();
    return reader.load();
}
