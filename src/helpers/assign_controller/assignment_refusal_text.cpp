/*
 * Puts into words why a chosen controller can't be assigned, and picks the step that would put it
 * right. Everything is worked out in the constructor from the model's refusal at that moment, so
 * the object is a snapshot and doesn't follow later changes. Capacity refusals go on to
 * describeCapacity(), which adds the kinds of output in use and the fixtures that don't fit. The
 * caller reads a title, a text and a way out, whose label is empty when there is no step to offer.
 */
#include "helpers/assign_controller/assignment_refusal_text.h"

#include "appengine/services/application_identity.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "helpers/assign_controller/validate_patch_helper_page.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "node_network/node_controller.h"
#include "pellin_core/software_version.h"
#include "text_utils/text_utils.h"

#include <QStringList>

namespace {

// As the firmware reload pages write a version.
QString firmwareText(const std::array<std::uint8_t, 4>& bytes)
{
    // The fourth byte carries two values: its top two bits are the kind and the masked bits the
    // number. A byte of 0x45, for example, gives kind 1.
    return SoftwareVersion(bytes[0], bytes[1], bytes[2], static_cast<SoftwareVersion::Kind>(bytes[3] >> 6),
                           bytes[3] & SoftwareVersion::NumberMask)
        .toString(false);
}

} // namespace

AssignmentRefusalText::AssignmentRefusalText(const AssignControllerHelperModel& model,
                                             const QList<QNetworkAddressEntry>& hostAddresses)
    : m_title(tr("The selected %1 can't be assigned.").arg(VeskoIdentity::controllerName))
{
    describe(model, hostAddresses);
}

QString AssignmentRefusalText::wayOutText() const
{
    // Has no default, so a compiler that checks enum switches can point out a way out added
    // without a label. None falls through to the empty string.
    switch (m_wayOut) {
    case WayOut::PrepareController:
        return tr("Prepare controller");
    case WayOut::ChangeNetworkSettings:
        return tr("Change network settings");
    case WayOut::ReloadFirmware:
        return tr("Reload firmware");
    case WayOut::ChooseUnpatch:
        return tr("Choose what to unpatch");
    case WayOut::FindByAddress:
        return tr("Find by address");
    case WayOut::None:
        break;
    }
    return {};
}

// Writes each address with its prefix length, separated by commas. An empty list yields a phrase
// that still reads well inside the brackets of the subnet message.
QString AssignmentRefusalText::addressesText(const QList<QNetworkAddressEntry>& addresses)
{
    QStringList texts;
    for (const QNetworkAddressEntry& address : addresses)
        texts << QStringLiteral("%1/%2").arg(address.ip().toString()).arg(address.prefixLength());
    return texts.isEmpty() ? tr("none: no network interface of this computer has an IPv4 address")
                           : texts.join(QStringLiteral(", "));
}

QString AssignmentRefusalText::outputKindsText()
{
    QStringList kinds;
    try {
        for (auto it = Archive::ObjectIterator<Universe>::begin(true); it.next();) {
            // A universe of another controller, or one with nothing patched, says nothing about
            // the outputs in use.
            if (it->getControllerId() != Controller::FirstControllerId || it->getPatchRecords().empty())
                continue;
            const QString kind = TextUtils::outputProtocolName(std::uint32_t(it->getProtocol()));
            // Three universes on two protocols give two names, in the order they were first met.
            if (!kinds.contains(kind))
                kinds << kind;
        }
    } catch (const Archive::archive_exception&) {
        // The caller leaves out the bracketed part when this is empty.
        return {}; // no project open: no patch
    }
    return kinds.join(QStringLiteral(", "));
}

// Each case fills m_text and, where the user can act on it, m_wayOut; being out of reach or still
// unanswered leaves no way out, as those can only be waited for or mended elsewhere.
void AssignmentRefusalText::describe(const AssignControllerHelperModel& model,
                                     const QList<QNetworkAddressEntry>& hostAddresses)
{
    const NodeEditor& editor = model.nodeEditor();
    const QString name = editor.displayName();
    const NodeInfo record = editor.nodeInfo();
    using Refusal = AssignControllerHelperModel::Refusal;
    switch (model.refusal()) {
    case Refusal::None:
        return;
    case Refusal::NotReached:
        m_text = editor.offlineText();
        return;
    case Refusal::AddressDiscarded:
        // Name and address go in with one arg() call, which replaces both in a single pass; a name
        // that itself contains a percent sign and a digit is therefore left as it is.
        m_text = tr("%1 was found at %2, an address the project no longer holds (it was removed or discarded), so the "
                    "project "
                    "would have no way to reach it. Find it again by its address, then press Commit.")
                     .arg(name, editor.controller().unnamedDirectAddress(model.nodeKey()).value_or(QString()));
        m_wayOut = WayOut::FindByAddress;
        return;
    case Refusal::NoProject:
        m_text = tr("%1 is not prepared: its security settings were never initialised, so it can run no project. "
                    "Prepare it (its security, network and firmware), then press Commit again.")
                     .arg(name);
        m_wayOut = WayOut::PrepareController;
        return;
    case Refusal::OutsideSubnet:
        // An address entry without a netmask reports a prefix length of -1, which the lower bound
        // turns into 0 so that the text never shows a negative length.
        m_text = tr("%1 is at %2, outside the networks of this computer (%3), so it cannot be reached. Change its "
                    "network settings to an address on this computer's network, then press Commit again.")
                     .arg(name,
                          QStringLiteral("%1/%2")
                              .arg(record.address.ip().toString())
                              .arg(std::max(0, record.address.prefixLength())),
                          addressesText(hostAddresses));
        m_wayOut = WayOut::ChangeNetworkSettings;
        return;
    case Refusal::Firmware:
        m_text = tr("%1 runs firmware %2; this program drives firmware %3. Reload its firmware, then press Commit "
                    "again.")
                     .arg(name, firmwareText(record.firmwareVersion),
                          SoftwareVersion::program().toString(false));
        m_wayOut = WayOut::ReloadFirmware;
        return;
    case Refusal::Unanswered:
        m_text = tr("%1 has not reported its patch capacity yet. Commit is offered once it has.").arg(name);
        return;
    case Refusal::NoCapacity:
    case Refusal::OverCapacity:
        // Both refusals share this call; describeCapacity() separates them again by the capacity
        // itself.
        describeCapacity(model);
        return;
    }
}

void AssignmentRefusalText::describeCapacity(const AssignControllerHelperModel& model)
{
    const QString name = model.nodeEditor().displayName();
    // Returns without a way out: with a capacity of 0, unpatching some fixtures would not make the
    // controller usable.
    if (model.capacity() <= 0) {
        m_text = tr("%1 reports a patch capacity of 0 channels, so it can drive no fixture. Check that it is the "
                    "controller you meant, or choose another.")
                     .arg(name);
        return;
    }
    const QString kinds = outputKindsText();
    // The count passed to tr() fills %n and selects the plural form; the name is put in
    // afterwards.
    m_text = tr("%1 drives at most %n channel(s)", nullptr, model.capacity()).arg(name);
    if (!kinds.isEmpty())
        m_text += tr(" (outputs used: %1)").arg(kinds);
    // Channels already marked to go are left out of this count. With 600 patched and 60 of them in
    // a marked universe, the text speaks of 540.
    m_text += tr("; the project patches %n channel(s) to it.", nullptr, model.remainingChannels());
    // The list is also empty when unpatching fixtures can't free enough; the text then names none,
    // and the choice offered below remains for whole universes.
    if (!model.overflowFixtures().empty())
        m_text += QLatin1Char(' ') + ValidatePatchHelperPage::overflowText(model.overflowFixtures());
    m_text += QLatin1Char(' ') + tr("Choose what to unpatch, then press Commit again.");
    m_wayOut = WayOut::ChooseUnpatch;
}
