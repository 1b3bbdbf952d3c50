/*
 * Renumbers one universe while its fixtures stay patched to it. isValid works out the address the
 * new number would give, and refuses it when the number is out of range or the controller already
 * uses that address. edit relies on those checks: it changes the universe, moves its entry in the
 * usage tracker and collects the rebuilds of the patched fixtures. The base class calls edit on
 * the first run only and replays the captured state afterwards.
 */
#include "commands/set_universe_number_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/universe_patch.h"
#include "commands/universe_selection.h"
#include "model/output/universe.h"
#include "operations/operation_messages.h"
#include "operations/patch_operations.h"
#include "pellin_core/id_set.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

namespace {

constexpr std::uint32_t HighestArtNetPortAddress = 32767;
constexpr std::uint32_t HighestSacnUniverse = 63999;

QString tr(const char* text)
{
    return QCoreApplication::translate("SetUniverseNumberCommand", text);
}

// Works on a local copy, so the universe's own rule turns the number into an address while the
// archive stays untouched. The number is cut to 16 bits, so callers check its range first: 65537
// would arrive as 1.
Universe::Address renumbered(const Universe& universe, std::uint32_t displayNumber)
{
    Universe copy(universe.getControllerId(), universe.getAddress());
    copy.setDisplayNumber(std::uint16_t(displayNumber));
    return copy.getAddress();
}

UsageRecords::UniverseAddressKey keyOf(const Universe::Address& address)
{
    return UsageRecords::UniverseAddressKey{std::uint16_t(address.getProtocol()), address.getNumber(),
                                            address.getPort()};
}

} // namespace

// The messages object is kept by reference and has to outlive the command.
SetUniverseNumberCommand::SetUniverseNumberCommand(std::uint32_t universeId, std::uint32_t displayNumber,
                                                   const CommandServices& services,
                                                   TarnelOperations::OperationMessages& messages, QUndoCommand* parent)
    : UndoDataCommand(tr("Set Universe Number"), services, parent)
    , m_universeId(universeId)
    , m_displayNumber(displayNumber)
    , m_messages(messages)
{
}

std::optional<SetUniverseNumberCommand::Range> SetUniverseNumberCommand::rangeOf(std::uint16_t protocol)
{
    switch (OutputProtocol(protocol)) {
    case OutputProtocol::ArtNet:
        return Range{0, HighestArtNetPortAddress};
    case OutputProtocol::Sacn:
        return Range{1, HighestSacnUniverse};
    // No range means the protocol cannot be renumbered, which isValid refuses without a message.
    default:
        return std::nullopt;
    }
}

bool SetUniverseNumberCommand::isValid() const
{
    const auto universe = Archive::findObject<Universe>(Archive::ObjectId(m_universeId));
    if (!universe)
        return false;
    const std::optional<Range> range = rangeOf(std::uint16_t(universe->getProtocol()));
    // Tested before any message is built. The universe's own number has to leave here, or the
    // address check below would find the universe itself and report it as a conflict.
    if (!range || universe->getDisplayNumber() == m_displayNumber)
        return false;
    TarnelOperations::OperationMessages::Message message;
    message.title = text();
    message.icon = TarnelOperations::OperationMessages::Icon::Warning;
    // Both ends of the range are allowed: for Art-Net 0 and 32767 pass and 32768 is refused; for
    // sACN 0 is refused and 1 passes.
    if (m_displayNumber < range->lowest || m_displayNumber > range->highest) {
        message.text = tr("%1 is no number of this output: it takes numbers from %2 to %3. The universe keeps its "
                          "number.")
                           .arg(m_displayNumber)
                           .arg(range->lowest)
                           .arg(range->highest);
        m_messages.show(message);
        return false;
    }
    const Universe::Address wanted = renumbered(*universe, m_displayNumber);
    // The check is made on the address rather than the display number, and only within the
    // universe's own controller, so another controller may use the same number.
    if (UsageTracker::isUniverseAddressUsed(universe->getControllerId(), keyOf(wanted))) {
        message.text = tr("%1 is already an output of this controller: the universe keeps its number %2.")
                           .arg(TextUtils::outputDescription(wanted, false))
                           .arg(universe->getDisplayNumber());
        m_messages.show(message);
        return false;
    }
    return true;
}

void SetUniverseNumberCommand::edit(TimelineBuilder::Operations& operations)
{
    // The patch stays on the universe: its rows render again for the new address.
    TarnelOperations::PatchChangeTracker patched;
    for (const TarnelOperations::FixturePatchEntry& entry : Commands::patchOfUniverses(
             services().patchCache(), Pellin::makeBitvector(Commands::UniverseIdCapacity, m_universeId)))
        patched.addEntry(entry);
    auto universe = Archive::editObject<Universe>(Archive::ObjectId(m_universeId));
    if (!universe)
        return;
    // The tracker reads the address from the universe it is given, so the universe is taken out
    // while it still has the old number and added again once it has the new one. Changing the
    // number first would leave the old address marked as used.
    UsageTracker::removeUniverse(*universe);
    universe->setDisplayNumber(std::uint16_t(m_displayNumber));
    UsageTracker::addUniverse(*universe);
    // Called last, once the universe has its new number; it puts the rebuilds into operations,
    // which the base class keeps and queues after every run.
    patched.finish(operations);
}
