#include "model/core/resource_keys.h"

#include "archive/collection_io.h"
#include "archive/stream.h"
#include "model/core/simple_ethernet_api_settings.h"

void ResourceKeys::load(Archive::InStream& in)
{
    quint32 leading = 0;
    in >> leading;
    Archive::readStringMap(in, m_paths);
}

void ResourceKeys::save(Archive::OutStream& out) const
{
    out << quint32(0);
    Archive::writeStringMap(out, m_paths);
}

std::unique_ptr<Archive::ObjectBase> ResourceKeys::clone() const
{
    return std::make_unique<ResourceKeys>(*this);
}

QString ResourceKeys::getResourcePath(std::uint32_t key) const
{
    if (key == 0xFFFFFFFFu)
        return QString();
    const auto found = m_paths.find(key);
    return found == m_paths.end() ? QString() : found->second;
}

std::set<std::uint32_t> ResourceKeys::getResourceKeys(const QString& path) const
{
    std::set<std::uint32_t> keys;
    for (const auto& [key, text] : m_paths) {
        if (text == path)
            keys.insert(key);
    }
    return keys;
}

void SimpleEthernetApiSettings::load(Archive::InStream& in)
{
    in >> enabled >> listenPort >> sendFeedback >> feedbackAddress >> feedbackPort;
    const quint16 v = in.version;
    // Some versions stored 0 for a port never set; those mean the default port.
    if (v < 553 || (v >= 580 && v <= 609)) {
        if (listenPort == 0)
            listenPort = 1025;
        if (feedbackPort == 0)
            feedbackPort = 1025;
    }
}

void SimpleEthernetApiSettings::save(Archive::OutStream& out) const
{
    out << enabled << static_cast<quint16>(listenPort) << sendFeedback << static_cast<quint32>(feedbackAddress)
        << static_cast<quint16>(feedbackPort);
}

std::unique_ptr<Archive::ObjectBase> SimpleEthernetApiSettings::clone() const
{
    return std::make_unique<SimpleEthernetApiSettings>(*this);
}
