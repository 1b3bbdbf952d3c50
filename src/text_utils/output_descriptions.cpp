// The texts of outputs and patch points: output protocol names, the one-line
// description of a universe's output binding, patch point names of fixture
// models and fixtures, and node keys.

#include "text_utils/text_utils.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/remote_device.h"
#include "model/output/node_key.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "pellin_core/calendar_names.h"

#include <QCoreApplication>

#include <algorithm>
#include <variant>

namespace TextUtils {

namespace {

// Stands for no object, both as an id to look up and as the number of an address to which nothing
// is assigned.
constexpr std::uint32_t NoOwner = 0xFFFFFFFFu;
// A node's SDI port protocol byte that shows as the Vextrum port word.
constexpr std::uint8_t VextrumPortProtocol = 11;

// The committed object, null for -1, an empty slot or a closed database.
template <class T>
Archive::ConstObjectPtr<T> committed(std::uint32_t id)
{
    if (id == NoOwner || !Archive::isDatabaseOpen(0))
        return {};
    // A failed lookup reads as an absent object, so the callers need one null check and no handler
    // of their own.
    try {
        return Archive::findObject<T>(id);
    } catch (const Archive::archive_exception&) {
        return {};
    }
}

// A number of an output as the program writes it, in the locale's digits.
QString outputNumber(std::uint32_t number)
{
    // The cap keeps the cast to int from turning negative: 0xFFFFFFFF is written as 2147483647.
    return Pellin::numberText(int(std::min<std::uint32_t>(number, 0x7FFFFFFF)));
}

QString unknownPatchPoint()
{
    return QCoreApplication::translate("QObject", "Unknown", "Patch point name");
}

QString nodePortWord(OutputProtocol protocol, const RemoteDevice& device)
{
    if (protocol == OutputProtocol::JdzDmx)
        return QStringLiteral("DMX");
    // A device whose settings are not node settings gives null here and reads as SDI.
    const auto* node = std::get_if<RemoteDevice::NodeSettings>(&device.getSettings());
    return node && node->nodeBytes[0] == VextrumPortProtocol ? QStringLiteral("Vextrum") : QStringLiteral("SDI");
}

// Splits the address into 7 bits of net, 4 of sub-net and 4 of universe: 0x1234 (4660) gives net
// 18, sub-net 3, universe 4. These parts are written from 0, while ports and the universes of
// numberedDescription are written from 1.
QString artNetDescription(std::uint32_t portAddress, bool numberOnly)
{
    if (numberOnly)
        return outputNumber(portAddress);
    return QCoreApplication::translate("QObject", "%1 Net %2 Sub-Net %3 Universe %4")
        .arg(QStringLiteral("Art-Net"), outputNumber((portAddress >> 8) & 0x7F),
             outputNumber((portAddress >> 4) & 0x0F), outputNumber(portAddress & 0x0F));
}

// An output with no device assigned says so; an assigned device that is absent gives an empty
// text, so callers can tell the two apart.
QString nodePortDescription(const Universe::Address& address, std::uint8_t brand)
{
    if (address.getNumber() == NoOwner)
        return QCoreApplication::translate("QObject", "No remote device assigned");
    const auto device = committed<RemoteDevice>(address.getNumber());
    if (!device)
        return {};
    // One pass, so that a device name holding "%2" stays as it is.
    return QStringLiteral("%1 (%2 port %3)")
        .arg(remoteDeviceName(address.getNumber(), brand), nodePortWord(address.getProtocol(), *device),
             outputNumber(std::uint32_t(address.port) + 1));
}

QString numberedDescription(std::uint32_t kind, std::uint32_t number, bool numberOnly)
{
    // Only the low 16 bits count and the text starts at 1: number 0 reads as 1, 0xFFFF as 65536.
    // The sum is taken in 32 bits and cannot wrap.
    const QString text = outputNumber((number & 0xFFFF) + 1);
    if (numberOnly)
        return text;
    return QCoreApplication::translate("QObject", "%1 universe %2").arg(outputProtocolName(kind), text);
}

} // namespace

QString outputProtocolName(std::uint32_t kind, std::uint8_t)
{
    // Each kind is a single bit; a combination such as 3 matches no case and reads as unknown.
    switch (kind) {
    case 1: return QStringLiteral("DMX");
    case 2: return QStringLiteral("Wendlorn");
    case 4: return QStringLiteral("Art-Net");
    case 8: return QStringLiteral("KiNET");
    case 16: return QStringLiteral("sACN");
    case 32: return QStringLiteral("DVI");
    case 64: return QStringLiteral("QVN DMX");
    case 128: return QStringLiteral("JDZ DMX");
    case 256: return QStringLiteral("JDZ SDI");
    case 512: return QStringLiteral("DALI");
    case 1024: return QStringLiteral("Corvane Brevlox");
    default: return QCoreApplication::translate("QObject", "Unknown");
    }
}

// numberOnly shortens just Art-Net and the protocols of the default branch; the others are
// described by their device, power supply, interface or name and ignore it.
QString outputDescription(const Universe::Address& address, bool numberOnly, std::uint8_t brand)
{
    const std::uint32_t number = address.getNumber();
    switch (address.getProtocol()) {
    case OutputProtocol::ArtNet:
        return artNetDescription(number & 0xFFFF, numberOnly);
    case OutputProtocol::Kinet:
        if (number == NoOwner)
            return QCoreApplication::translate("QObject", "No power supply assigned");
        return QStringLiteral("%1 (port %2)")
            .arg(kinetPowerSupplyName(number, true, true), outputNumber(std::uint32_t(address.port) + 1));
    case OutputProtocol::QvnDmx:
        if (number == NoOwner)
            return QCoreApplication::translate("QObject", "No remote device assigned");
        return remoteDeviceName(number, brand);
    case OutputProtocol::JdzDmx:
    case OutputProtocol::JdzSdi:
        return nodePortDescription(address, brand);
    case OutputProtocol::Dali:
        return daliInterfaceName(number);
    case OutputProtocol::CorvaneBrevlox:
        return QStringLiteral("Corvane Brevlox");
    default:
        // The enumerator's value is passed on as the kind, so the values of OutputProtocol must
        // agree with the cases of outputProtocolName.
        return numberedDescription(std::uint32_t(address.getProtocol()), number, numberOnly);
    }
}

QString universeName(std::uint32_t universeId, bool numberOnly, std::uint8_t brand)
{
    const auto universe = committed<Universe>(universeId);
    return universe ? outputDescription(universe->getAddress(), numberOnly, brand) : QString();
}

QString patchPointName(std::uint32_t modelId, std::uint64_t patchPoint, bool omitSingle)
{
    const auto model = committed<FixtureModel>(modelId);
    if (!model)
        return unknownPatchPoint();
    // Tested before the patch point is looked at, so with a single entry any patch point gives an
    // empty text; an empty map does not count as single.
    if (omitSingle && model->getPatchMap().size() == 1)
        return {};
    // Names are kept for patch points that fit 32 bits.
    const QString name = patchPoint <= 0xFFFFFFFFu ? model->getPatchGroupName(std::uint32_t(patchPoint)) : QString();
    return name.isEmpty() ? unknownPatchPoint() : name;
}

QString fixturePatchPointName(std::uint32_t fixtureId, bool numberPrefix, std::uint64_t patchPoint, bool omitSingle)
{
    QString text = fixtureName(fixtureId, numberPrefix);
    const auto fixture = committed<Fixture>(fixtureId);
    if (!fixture)
        return text;
    const QString point = patchPointName(fixture->getModelId(), patchPoint, omitSingle);
    // Empty comes only from omitSingle, since a missing name reads as unknown; without the test
    // the text would end in a bare dash.
    if (!point.isEmpty())
        text += QStringLiteral(" - ") + point;
    return text;
}

QString nodeKeyText(const NodeKey& key, std::uint8_t brand)
{
    return key.visitType(brand, false) + QLatin1Char(' ') + key.getSerialNumber();
}

} // namespace TextUtils
