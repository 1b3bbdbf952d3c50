/*
 * Streams a scene as a bare run of fields, so load has to take them in the order in which save
 * puts them. save writes a single layout, the one load expects from version 612 on. The two preset
 * conversions are a pair: idFromPresetUuid reads back the bytes that presetUuid lays down.
 */
#include "model/programming/scene.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <QByteArray>
#include <QCoreApplication>

namespace {

constexpr quint16 FirstTagsFirstVersion = 612;

} // namespace

void Scene::load(Archive::InStream& in)
{
    const bool tagsFirst = in.version >= FirstTagsFirstVersion;
    if (tagsFirst)
        TaggableObject::load(in);
    Archive::readRecord(in, userId);
    in >> type;
    Archive::readRecord(in, location);
    in >> contentId >> visible;
    if (!tagsFirst)
        TaggableObject::load(in);
}

void Scene::save(Archive::OutStream& out) const
{
    TaggableObject::save(out);
    Archive::writeRecord(out, userId);
    out << type;
    Archive::writeRecord(out, location);
    out << contentId << visible;
}

std::unique_ptr<Archive::ObjectBase> Scene::clone() const
{
    return std::make_unique<Scene>(*this);
}

QString Scene::getTypeName(std::uint8_t type)
{
    switch (type) {
    case Static:
        return QCoreApplication::translate("Scene::Type", "Static");
    case Dynamic:
        return QCoreApplication::translate("Scene::Type", "Dynamic");
    case Timeline:
        return QCoreApplication::translate("Scene::Type", "Timeline");
    default:
        return {};
    }
}

QUuid Scene::presetUuid(std::uint32_t sceneId)
{
    // The id goes in high byte first: 0x01020304 ends the QUuid with the bytes 01 02 03 04.
    return QUuid(0x00000030u, 0x0000, 0x8000, 0x80, 0x00, 0x00, 0x00, static_cast<uchar>(sceneId >> 24),
                 static_cast<uchar>(sceneId >> 16), static_cast<uchar>(sceneId >> 8), static_cast<uchar>(sceneId));
}

std::uint32_t Scene::idFromPresetUuid(const QUuid& uuid)
{
    const QByteArray bytes = uuid.toRfc4122();
    // Where char is signed, a byte such as 0x80 would widen to 0xFFFFFF80 without the step through
    // uchar, and spoil the combined id.
    const auto byte = [&bytes](int i) { return static_cast<std::uint32_t>(static_cast<uchar>(bytes.at(i))); };
    // A null QUuid fails on byte 3 and so gives NoScene.
    if (byte(0) != 0x00 || byte(1) != 0x00 || byte(2) != 0x00 || byte(3) != 0x30)
        return NoScene;
    return byte(12) << 24 | byte(13) << 16 | byte(14) << 8 | byte(15);
}
