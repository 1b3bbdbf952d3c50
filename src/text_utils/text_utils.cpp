// The texts of engine values that are no object names: log categories and
// levels, output protocols and universe outputs.

#include "text_utils/text_utils.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/remote_device.h"
#include "model/interfaces/dali_interface.h"
#include "model/output/universe.h"

#include <QCoreApplication>

#include <array>

namespace TextUtils {

QString logCategoryName(std::uint32_t category)
{
    static constexpr std::array<const char*, 8> names = {
        QT_TRANSLATE_NOOP("QObject", "System"),  QT_TRANSLATE_NOOP("QObject", "Project"),
        QT_TRANSLATE_NOOP("QObject", "Time"),    QT_TRANSLATE_NOOP("QObject", "Output"),
        QT_TRANSLATE_NOOP("QObject", "IO"),      QT_TRANSLATE_NOOP("QObject", "Trigger"),
        QT_TRANSLATE_NOOP("QObject", "Controller API"), QT_TRANSLATE_NOOP("QObject", "DALI")};
    if (category >= names.size())
        return {};
    return QCoreApplication::translate("QObject", names[category]);
}

QString logLevelName(std::uint32_t level)
{
    static constexpr std::array<const char*, 6> names = {
        QT_TRANSLATE_NOOP("QObject", "Critical"), QT_TRANSLATE_NOOP("QObject", "Terse"),
        QT_TRANSLATE_NOOP("QObject", "Normal"),   QT_TRANSLATE_NOOP("QObject", "Extended"),
        QT_TRANSLATE_NOOP("QObject", "Verbose"),  QT_TRANSLATE_NOOP("QObject", "Debug")};
    if (level >= names.size())
        return {};
    return QCoreApplication::translate("QObject", names[level]);
}

QString outputProtocolName(std::uint32_t kind)
{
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
    default: return QCoreApplication::translate("TextUtils", "Unknown");
    }
}

namespace {

QString outputDescription(const Universe::Address& address, bool numberOnly)
{
    const std::uint32_t kind = std::uint32_t(address.getProtocol());
    switch (address.getProtocol()) {
    case OutputProtocol::ArtNet: {
        const std::uint32_t portAddress = address.getNumber() & 0xFFFF;
        if (numberOnly)
            return QString::number(portAddress);
        return QCoreApplication::translate("QObject", "%1 Net %2 Sub-Net %3 Universe %4")
            .arg(QStringLiteral("Art-Net"))
            .arg((portAddress >> 8) & 0x7F)
            .arg((portAddress >> 4) & 0x0F)
            .arg(portAddress & 0x0F);
    }
    case OutputProtocol::Kinet:
        if (address.getNumber() == 0xFFFFFFFFu)
            return QCoreApplication::translate("QObject", "No power supply assigned");
        return QStringLiteral("%1 (port %2)")
            .arg(kinetPowerSupplyName(address.getNumber(), true, true))
            .arg(address.getPort() + 1);
    case OutputProtocol::QvnDmx:
        if (address.getNumber() == 0xFFFFFFFFu)
            return QCoreApplication::translate("QObject", "No remote device assigned");
        return remoteDeviceName(address.getNumber());
    case OutputProtocol::JdzDmx:
    case OutputProtocol::JdzSdi: {
        if (address.getNumber() == 0xFFFFFFFFu)
            return QCoreApplication::translate("QObject", "No remote device assigned");
        if (!Archive::findObject<RemoteDevice>(address.getNumber()))
            return {};
        const QString word = address.getProtocol() == OutputProtocol::JdzDmx ? QStringLiteral("DMX") : QStringLiteral("SDI");
        return QStringLiteral("%1 (%2 port %3)").arg(remoteDeviceName(address.getNumber()), word, QString::number(address.getPort() + 1));
    }
    case OutputProtocol::Dali: {
        const auto dali = Archive::findObject<DaliInterface>(address.getNumber());
        if (!dali)
            return {};
        return dali->getUserName().isEmpty() ? QStringLiteral("DALI %1").arg(dali->getUserNumber()) : dali->getUserName();
    }
    case OutputProtocol::CorvaneBrevlox:
        return QStringLiteral("Corvane Brevlox");
    default: {
        const std::uint32_t number = (address.getNumber() & 0xFFFF) + 1;
        if (numberOnly)
            return QString::number(number);
        return QCoreApplication::translate("QObject", "%1 universe %2").arg(outputProtocolName(kind)).arg(number);
    }
    }
}

} // namespace

QString universeName(std::uint32_t universeId, bool numberOnly)
{
    if (universeId == 0xFFFFFFFFu || !Archive::isDatabaseOpen(0))
        return {};
    const auto universe = Archive::findObject<Universe>(universeId);
    return universe ? outputDescription(universe->getAddress(), numberOnly) : QString();
}

} // namespace TextUtils
