/*
 * Turns the key=value map of one discovery answer into a node key and its DiscoveryInfo. The five
 * required records and the model type are checked first and are the only grounds for refusing an
 * answer; an unreadable number elsewhere becomes 0 or a fallback. The type then decides which
 * further records are read, since controllers and datagram devices are decoded by separate
 * branches.
 */
#include "node_network/discovery_info.h"

#include "controller_messages/model_tables.h"
#include "pellin_core/software_version.h"

#include <limits>

namespace {

// Null tells an absent key from one with an empty value. The pointer leads into the map, so it
// must not outlive the entry.
const QString* find(const std::map<QString, QString>& records, const char* key)
{
    const auto it = records.find(QString::fromLatin1(key));
    return it == records.end() ? nullptr : &it->second;
}

// Base-10 numbers that must fit 32 bits; anything else reads 0.
std::uint32_t unsignedValue(const QString& text)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    // Parsing in 64 bits first lets 4294967296 be seen as too large and read as 0 instead of
    // wrapping.
    return ok && value <= std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(value) : 0;
}

// Keeps -2147483648 to 2147483647; text outside that range or not a number reads 0.
std::int32_t signedValue(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    return ok && value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()
               ? static_cast<std::int32_t>(value)
               : 0;
}

// Unlike unsignedValue, unreadable text gives the caller's fallback, while a reported 0 is kept as
// 0.
std::uint32_t webPortValue(const QString& text, std::uint32_t fallback)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    return ok && value <= std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(value) : fallback;
}

std::uint32_t gatewayValue(const QString& text)
{
    if (text.contains(QLatin1Char('.'))) {
        const QHostAddress address(text);
        return address.protocol() == QAbstractSocket::IPv4Protocol ? address.toIPv4Address() : 0;
    }
    return unsignedValue(text);
}

// Copies at most four bytes; when the version yields fewer, the remaining ones stay 0.
std::array<std::uint8_t, 4> firmwareBytes(const QString& text)
{
    const QByteArray bytes = SoftwareVersion::fromString(text).toByteArray();
    std::array<std::uint8_t, 4> version{};
    for (std::size_t i = 0; i < version.size() && i < static_cast<std::size_t>(bytes.size()); ++i)
        version[i] = static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(i)]);
    return version;
}

} // namespace

std::optional<std::pair<NodeKey, DiscoveryInfo>> decodeDiscoveryRecords(const std::map<QString, QString>& records,
                                                                        const QHostAddress& sender,
                                                                        std::int32_t interfaceIndex)
{
    const QString* type = find(records, "type");
    const QString* port = find(records, "port");
    const QString* serial = find(records, "serial");
    const QString* version = find(records, "version");
    const QString* subnet = find(records, "subnet");
    if (!type || !port || !serial || !version || !subnet)
        return std::nullopt;

    DiscoveryInfo info;
    info.type = ControllerModels::modelFromShortCode(*type);
    if (!ControllerModels::isModel7Or10(info.type) && !ControllerModels::isModel111To115(info.type))
        return std::nullopt;
    const NodeKey key(NodeKey::TypeVariant(std::in_place_index<0>, info.type), *serial);

    info.firmwareVersion = firmwareBytes(*version);
    info.sender = sender;
    info.port = static_cast<std::uint16_t>(unsignedValue(*port));
    info.subnet = static_cast<std::uint16_t>(unsignedValue(*subnet));
    info.interfaceIndex = interfaceIndex;
    // From here on an absent record leaves the struct's default, so a missing "dhcp" stays 2 (not
    // reported) and a missing "revision" stays 1.
    if (const QString* ipv4 = find(records, "ipv4"))
        info.ipv4 = *ipv4;
    if (const QString* gateway = find(records, "gwv4"))
        info.gateway = gatewayValue(*gateway);
    if (const QString* revision = find(records, "revision"))
        info.revision = unsignedValue(*revision);
    if (const QString* dhcp = find(records, "dhcp"))
        info.dhcp = *dhcp == QLatin1String("yes") ? 1 : 0;

    if (ControllerModels::isModel7Or10(info.type)) {
        if (const QString* capacity = find(records, "patchCapacity"))
            info.patchCapacity = signedValue(*capacity);
        if (const QString* variant = find(records, "variant"))
            info.variant = ControllerModels::brandFromName(*variant);
        if (const QString* web = find(records, "web")) {
            const QStringList parts = web->split(QLatin1Char('/'));
            // "8080/8443" sets both ports and "8080/x" gives 8080 and 443. Without exactly one
            // slash the value is ignored and the defaults 80 and 443 remain.
            if (parts.size() == 2) {
                info.webPort = webPortValue(parts[0], 80);
                info.secureWebPort = webPortValue(parts[1], 443);
            }
        }
        // The record says the opposite of the field: "yes" gives 0, any other text 1.
        if (const QString* uninitialised = find(records, "uninitialised"))
            info.initialised = *uninitialised == QLatin1String("yes") ? 0 : 1;
        if (const QString* multicastKey = find(records, "multicastKey"))
            info.multicastKey = unsignedValue(*multicastKey);
        info.wheel = 0;
    } else {
        if (const QString* wheel = find(records, "wheel"))
            info.wheel = unsignedValue(*wheel);
        // The key's presence is enough; its value is not looked at.
        if (find(records, "test_mode"))
            info.testMode = 0x80;
        if (const QString* watchdog = find(records, "watchdog"))
            info.watchdog = *watchdog == QLatin1String("yes") ? 1 : 0;
        // These records are not read for datagram devices. The zero ports matter, since the struct
        // would otherwise claim 80 and 443.
        info.variant = 0;
        info.webPort = 0;
        info.secureWebPort = 0;
        info.initialised = 1;
        info.multicastKey = 0;
    }
    return std::make_pair(key, info);
}
