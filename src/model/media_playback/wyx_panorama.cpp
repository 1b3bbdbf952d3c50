#include "model/media_playback/wyx_panorama.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"

#include <QCoreApplication>

namespace Wyx {

// ---- panorama ----

void Panorama::load(Archive::InStream& in)
{
    if (in.version >= 300) {
        Archive::readRecord(in, userObjectId);
    } else {
        QString userName;
        quint32 userNumber = 0;
        in >> userName >> userNumber;
        userObjectId = UserObjectId(userNumber, userName);
    }
    quint8 setting = 0;
    in >> size >> refId >> refUuid >> refText >> setting >> flagA >> colour >> numberA >> numberB;
    byteSetting = setting;
    if (numberA == 0)
        numberA = 1;
}

void Panorama::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userObjectId);
    out << size << quint32(refId) << refUuid << refText << quint8(byteSetting) << flagA << quint32(colour)
        << quint32(numberA) << quint32(numberB);
}

std::unique_ptr<Archive::ObjectBase> Panorama::clone() const
{
    return std::make_unique<Panorama>(*this);
}

QString Panorama::displayName(std::uint32_t id)
{
    if (id == 0xFFFFFFFFu)
        return QString();
    Archive::ConstObjectPtr<Panorama> panorama;
    try {
        panorama = Archive::get(_getArrayId(), id, 0);
    } catch (const Archive::archive_exception&) {
        return QString();
    }
    if (!panorama)
        return QString();
    if (!panorama->userObjectId.userName.isEmpty())
        return panorama->userObjectId.userName;
    return QCoreApplication::translate("Wyx", "Panorama") + QLatin1Char(' ')
           + QString::number(panorama->userObjectId.userNumber);
}

// ---- content instances ----

void PanoramaContentInstance::load(Archive::InStream& in)
{
    for (std::uint32_t& reference : references)
        in >> reference;
    contentUuid = QUuid();
    if (in.version >= 152)
        in >> contentUuid;
    in >> contentKind >> position;
    for (std::uint16_t& value : shortValues)
        in >> value;
    in >> numberA;
    flagA = false;
    if (in.version >= 300)
        in >> flagA;
}

void PanoramaContentInstance::save(Archive::OutStream& out) const
{
    for (std::uint32_t reference : references)
        out << quint32(reference);
    out << contentUuid << quint8(contentKind) << position;
    for (std::uint16_t value : shortValues)
        out << quint16(value);
    out << qint32(numberA) << flagA;
}

std::unique_ptr<Archive::ObjectBase> PanoramaContentInstance::clone() const
{
    return std::make_unique<PanoramaContentInstance>(*this);
}

// ---- overrides ----

void OverrideProperties::load(Archive::InStream& in)
{
    const OverrideProperties defaults;
    in >> byteA >> byteB;
    byteC = defaults.byteC;
    if (in.version >= 170)
        in >> byteC;
    in >> numberA >> numberB >> flagA;
    refId = defaults.refId;
    refUuid = defaults.refUuid;
    refText = defaults.refText;
    colour = defaults.colour;
    byteD = defaults.byteD;
    if (in.version < 171)
        return;
    in >> refId >> refUuid >> refText;
    if (in.version >= 196)
        in >> colour;
    if (in.version >= 187) {
        quint8 value = 0;
        in >> value;
        byteD = value;
    }
}

void OverrideProperties::save(Archive::OutStream& out) const
{
    out << quint8(byteA) << quint8(byteB) << quint8(byteC) << quint32(numberA) << quint32(numberB) << flagA
        << quint32(refId) << refUuid << refText << quint32(colour) << quint8(byteD);
}

std::unique_ptr<Archive::ObjectBase> OverrideProperties::clone() const
{
    return std::make_unique<OverrideProperties>(*this);
}

// ---- view states ----

void ProjectViewState::load(Archive::InStream& in)
{
    values.clear();
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(2 + 4);
    for (quint32 i = 0; i < count; ++i) {
        quint16 key = 0;
        qint32 value = 0;
        in >> key >> value;
        values[key] = value;
    }
    in.endTag(Archive::TagMap);
    in >> numberA >> flagA;
}

void ProjectViewState::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << quint32(values.size());
    for (const auto& [key, value] : values)
        out << quint16(key) << qint32(value);
    out.endTag(Archive::TagMap);
    out << quint16(numberA) << flagA;
}

std::unique_ptr<Archive::ObjectBase> ProjectViewState::clone() const
{
    return std::make_unique<ProjectViewState>(*this);
}

std::int32_t ProjectViewState::value(std::uint16_t key) const
{
    const auto found = values.find(key);
    return found == values.end() ? -1 : found->second;
}

std::unique_ptr<Archive::ObjectBase> PanoramaViewState::clone() const
{
    return std::make_unique<PanoramaViewState>(*this);
}

void ScheduleViewState::load(Archive::InStream& in)
{
    Archive::readRecord(in, location);
}

void ScheduleViewState::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, location);
}

std::unique_ptr<Archive::ObjectBase> ScheduleViewState::clone() const
{
    return std::make_unique<ScheduleViewState>(*this);
}

} // namespace Wyx
