/*
 * Builds translated text from two settings records, the one before a commit and the one sent, and
 * from the controller's answer code. changes() and endsSession() both take the DHCP bit of the
 * sent record as deciding whether the fixed address, mask and gateway count. answerText() joins
 * those two with foundAgainText() into the message shown after a commit, while sessionWarning()
 * uses the same recovery text beforehand. Nothing is stored between calls, so the results depend
 * on the arguments and the current translation alone.
 */
#include "helpers/controller_settings_report.h"

#include "controller_messages/controller_settings.h"
#include "text_utils/text_utils.h"

#include <QHostAddress>

namespace {

// A free function has no tr() of its own, so it borrows the class's, which keeps both words in the
// ControllerSettingsReport translation context.
QString onOff(bool on)
{
    return on ? ControllerSettingsReport::tr("on") : ControllerSettingsReport::tr("off");
}

} // namespace

QString ControllerSettingsReport::addressText(std::uint32_t address)
{
    return QHostAddress(address).toString();
}

// Only exact matches get a worded unit and nothing is rounded or converted: 300 gives "5 minutes",
// but 120 gives "120 s".
QString ControllerSettingsReport::intervalText(std::uint32_t seconds)
{
    switch (seconds) {
    case 0:
        return tr("Automatic");
    case 60:
        return tr("1 minute");
    case 300:
        return tr("5 minutes");
    case 900:
        return tr("15 minutes");
    case 3600:
        return tr("1 hour");
    case 86400:
        return tr("1 day");
    default:
        return tr("%1 s").arg(seconds);
    }
}

QStringList ControllerSettingsReport::changes(const ControllerSettings& before, const ControllerSettings& sent)
{
    QStringList lines;
    // Tests one bit at a time, so a change in some other flag does not produce a line for this
    // one.
    const auto flag = [](const ControllerSettings& s, std::uint32_t bit) { return (s.flags & bit) != 0; };
    if (flag(before, ControllerSettings::UseDhcp) != flag(sent, ControllerSettings::UseDhcp))
        lines << tr("Address by DHCP: %1").arg(onOff(flag(sent, ControllerSettings::UseDhcp)));
    // With DHCP on in the sent record, differing address, mask and gateway fields are left out, as
    // the DHCP server decides them. Going from DHCP to a fixed address lists them only where the
    // stored fields differ. The DNS servers below are compared in either case.
    const bool dhcp = flag(sent, ControllerSettings::UseDhcp);
    if (!dhcp && before.ipAddress != sent.ipAddress)
        lines << tr("IP address: %1").arg(addressText(sent.ipAddress));
    if (!dhcp && before.subnetMask != sent.subnetMask)
        lines << tr("Subnet mask: %1").arg(addressText(sent.subnetMask));
    if (!dhcp && before.defaultGateway != sent.defaultGateway)
        lines << tr("Default gateway: %1").arg(addressText(sent.defaultGateway));
    if (before.dnsServer1 != sent.dnsServer1)
        lines << tr("DNS server 1: %1").arg(addressText(sent.dnsServer1));
    if (before.dnsServer2 != sent.dnsServer2)
        lines << tr("DNS server 2: %1").arg(addressText(sent.dnsServer2));
    if (flag(before, ControllerSettings::TimeServer) != flag(sent, ControllerSettings::TimeServer))
        lines << tr("SNTP: %1").arg(onOff(flag(sent, ControllerSettings::TimeServer)));
    if (before.sntpServer != sent.sntpServer)
        lines << tr("SNTP server: %1").arg(addressText(sent.sntpServer));
    if (before.sntpInterval != sent.sntpInterval)
        lines << tr("SNTP refresh interval: %1").arg(intervalText(sent.sntpInterval));
    if (flag(before, ControllerSettings::HardwareWatchdog) != flag(sent, ControllerSettings::HardwareWatchdog))
        lines << tr("Watchdog: %1").arg(onOff(flag(sent, ControllerSettings::HardwareWatchdog)));
    if (before.logLevel != sent.logLevel)
        lines << tr("Log level: %1").arg(TextUtils::logLevelName(sent.logLevel));
    return lines;
}

// Must follow the same DHCP rule as changes(): a line about the address that ends the session
// without a warning would mislead the user. DNS, SNTP, watchdog and log level changes do not count
// here.
bool ControllerSettingsReport::endsSession(const ControllerSettings& before, const ControllerSettings& sent)
{
    const bool dhcp = sent.flags & ControllerSettings::UseDhcp;
    if (dhcp != bool(before.flags & ControllerSettings::UseDhcp))
        return true;
    // Reached only when the DHCP choice is the same in both records. If it is on in both, a
    // differing stored address has no effect and the session stays.
    return !dhcp
           && (before.ipAddress != sent.ipAddress || before.subnetMask != sent.subnetMask
               || before.defaultGateway != sent.defaultGateway);
}

QString ControllerSettingsReport::foundAgainText(const QString& controller, const ControllerSettings& sent)
{
    // The new address cannot be known in advance under DHCP, so sent.ipAddress is not quoted in
    // this branch.
    if (sent.flags & ControllerSettings::UseDhcp)
        return tr("%1 takes an address from the network's DHCP server. It is found again by discovery on this "
                  "network; if it is not, use Find by address with the address the DHCP server gave it (Change "
                  "controller on its card).")
            .arg(controller);
    // The two-argument arg() fills both places of %2 and substitutes in a single pass, so a
    // controller name that itself contains "%2" is left as it is.
    return tr("%1 moves to %2. It is found again by discovery on this network, or with Find by address %2 (Change "
              "controller on its card).")
        .arg(controller, addressText(sent.ipAddress));
}

// Does not ask endsSession() itself; the text is right only for settings for which that returns
// true.
QString ControllerSettingsReport::sessionWarning(const QString& controller, const ControllerSettings& sent)
{
    return tr("Commit ends the session with %1.").arg(controller) + QLatin1Char(' ') + foundAgainText(controller, sent);
}

QString ControllerSettingsReport::foreignAnswerText(const QString& controller, const QString& named,
                                                    const QString& serial)
{
    return tr("The session of %1 answered for controller %2, not %3: the settings were not taken as confirmed, and "
              "the session was closed. Check which controller is at its address before committing again.")
        .arg(controller, named, serial);
}

QString ControllerSettingsReport::sentTitle(const QString& controller)
{
    return tr("Settings sent to %1").arg(controller);
}

QString ControllerSettingsReport::answerText(const QString& controller, const ControllerSettings& before,
                                             const ControllerSettings& sent, int result)
{
    // With no differences this list is empty and the message is just the answer line.
    QStringList lines = changes(before, sent);
    if (result == 0)
        lines << tr("%1 accepted them.").arg(controller);
    else
        lines << tr("%1 did not accept them (answer %2): its settings are unchanged.").arg(controller).arg(result);
    // A refused commit leaves the address as it was, so the lines about the session ending and
    // finding the controller again appear only for result 0.
    if (result == 0 && endsSession(before, sent))
        lines << tr("The session with %1 ends now.").arg(controller) + QLatin1Char(' ')
                     + foundAgainText(controller, sent);
    return lines.join(QLatin1Char('\n'));
}

QString ControllerSettingsReport::clockSentTitle(const QString& controller)
{
    return tr("Clock set on %1").arg(controller);
}

QString ControllerSettingsReport::clockAnswerText(const QString& controller, const QString& sentTime, bool typed,
                                                  int result)
{
    QStringList lines;
    lines << tr("Date and time: %1").arg(sentTime);
    lines << (typed ? tr("As typed, in the controller's time zone.")
                    : tr("This computer's time, in the controller's time zone."));
    // The refusal wording is shared with clockRefusalText(), so the report and the page that stays
    // say the same thing.
    lines << (result == 0 ? tr("%1 accepted the time.").arg(controller) : clockRefusalText(controller, result));
    return lines.join(QLatin1Char('\n'));
}

QString ControllerSettingsReport::clockRefusalText(const QString& controller, int result)
{
    return tr("%1 did not accept the time (answer %2); its clock is unchanged.").arg(controller).arg(result);
}
