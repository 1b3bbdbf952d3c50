// PlayedController: the changes a technician makes to its DALI buses while
// the desktop runs (played_dali_command.h), each told in words.

#include "played_controller.h"

#include <algorithm>
#include <type_traits>

namespace {

using Verb = PlayedDaliCommand::Verb;

constexpr std::uint32_t NeverRandomised = 0xFFFFFF;
// The random addresses given to units added without one: apart from those
// the buses start with (played_controller.cpp), and far apart.
constexpr std::uint32_t AddedRandomBase = 0x5B0123;
constexpr std::uint32_t AddedRandomStep = 0x0D0E0F;

// A unit's random address: the one it holds, or for one never randomised the
// one RANDOMISE gives it.
template <typename Unit>
std::uint32_t randomOf(const Unit& unit)
{
    return unit.random != NeverRandomised ? unit.random : unit.randomise.value_or(NeverRandomised);
}

QString hex(std::uint32_t random)
{
    return QStringLiteral("%1").arg(random, 6, 16, QLatin1Char('0')).toUpper();
}

template <typename Unit>
QString placeOf(const Unit& unit)
{
    return unit.shortAddress == FakeDaliBus::NoAddress
               ? QStringLiteral("without a short address")
               : QStringLiteral("at short address %1").arg(unit.shortAddress + 1);
}

// The unit the command names, among those given; null for none.
template <typename Unit>
Unit* unitNamed(std::vector<Unit>& units, const PlayedDaliCommand& command)
{
    const auto found = std::find_if(units.begin(), units.end(), [&](const Unit& unit) {
        return command.shortAddress >= 0 ? unit.shortAddress == command.shortAddress
                                         : randomOf(unit) == *command.random;
    });
    return found == units.end() ? nullptr : &*found;
}

template <typename Unit>
bool holdsRandom(const std::vector<Unit>& units, std::uint32_t random)
{
    return std::any_of(units.begin(), units.end(), [random](const Unit& unit) { return randomOf(unit) == random; });
}

template <typename Unit>
void takeOut(std::vector<Unit>& units, const Unit* unit)
{
    units.erase(units.begin() + (unit - units.data()));
}

// A unit as it comes new onto the bus: commissioned at an address with its
// random address as RANDOMISE left it, or from the box (no short address)
// taking it at the next RANDOMISE. A control device has one instance, a
// push button's.
template <typename Unit>
Unit newUnit(int shortAddress, std::uint32_t random)
{
    Unit unit;
    unit.randomise = random;
    if (shortAddress >= 0) {
        unit.shortAddress = shortAddress;
        unit.random = random;
    }
    if constexpr (std::is_same_v<Unit, FakeDaliBus::Device>)
        unit.instances.push_back(FakeDaliBus::Instance{});
    return unit;
}

} // namespace

std::uint32_t PlayedController::freeRandomAddress(PlayedDaliBus& played)
{
    for (;;) {
        const std::uint32_t random = (AddedRandomBase + played.added++ * AddedRandomStep) % (NeverRandomised);
        if (!holdsRandom(played.bus.gear, random) && !holdsRandom(played.gearOff, random)
            && !holdsRandom(played.bus.devices, random) && !holdsRandom(played.devicesOff, random))
            return random;
    }
}

bool PlayedController::changeDaliBus(const PlayedDaliCommand& command, QString& error)
{
    const std::size_t index = std::size_t(command.port);
    if (index >= m_daliBuses.size()) {
        error = QStringLiteral("this controller has no DALI bus on port %1").arg(command.port);
        return false;
    }
    PlayedDaliBus& played = m_daliBuses[index];
    const bool done = command.device ? changeDaliUnits(played, played.bus.devices, played.devicesOff, command, error)
                                     : changeDaliUnits(played, played.bus.gear, played.gearOff, command, error);
    // The bus's own report of its short addresses tells what the desktop's
    // frames change, not this.
    played.addresses = played.bus.gearAddresses();
    return done;
}

template <typename Unit>
bool PlayedController::changeDaliUnits(PlayedDaliBus& played, std::vector<Unit>& on, std::vector<Unit>& off,
                                       const PlayedDaliCommand& command, QString& error)
{
    const QString noun = (command.device ? QStringLiteral("DALI control device") : QStringLiteral("DALI ballast"))
                         + (played.name.isEmpty() ? QString() : QStringLiteral(" on %1").arg(played.name));
    const QString asked = command.shortAddress >= 0
                              ? QStringLiteral("at short address %1").arg(command.shortAddress + 1)
                              : QStringLiteral("with random address %1").arg(hex(*command.random));
    Unit* powered = command.verb == Verb::Add ? nullptr : unitNamed(on, command);
    Unit* unpowered = command.verb == Verb::Add ? nullptr : unitNamed(off, command);
    if (command.verb != Verb::Add && !powered && !unpowered) {
        error = QStringLiteral("no %1 is %2").arg(noun, asked);
        return false;
    }
    switch (command.verb) {
    case Verb::Remove: {
        const Unit gone = powered ? *powered : *unpowered;
        powered ? takeOut(on, powered) : takeOut(off, unpowered);
        event(QStringLiteral("%1 %2 removed (random address %3)").arg(noun, placeOf(gone), hex(randomOf(gone))));
        return true;
    }
    case Verb::PowerOff:
    case Verb::PowerOn: {
        const bool cut = command.verb == Verb::PowerOff;
        if (cut ? !powered : !unpowered) {
            error = QStringLiteral("the %1 %2 is powered %3 already")
                        .arg(noun, asked, cut ? QLatin1String("off") : QLatin1String("on"));
            return false;
        }
        Unit unit = cut ? *powered : *unpowered;
        cut ? takeOut(on, powered) : takeOut(off, unpowered);
        // Back from a power cut a unit is no longer in an initialisation.
        unit.initialised = unit.withdrawn = false;
        (cut ? off : on).push_back(unit);
        event(cut ? QStringLiteral("%1 %2 powered off: it answers nothing until powered on").arg(noun, placeOf(unit))
                  : QStringLiteral("%1 %2 powered on").arg(noun, placeOf(unit)));
        return true;
    }
    default:
        break;
    }
    const Unit* old = powered ? powered : unpowered;
    if (command.verb == Verb::Add && command.shortAddress >= 0 && (unitNamed(on, command) || unitNamed(off, command))) {
        error = QStringLiteral("a %1 is at short address %2 already: \"dali replace %2\" exchanges it")
                    .arg(noun)
                    .arg(command.shortAddress + 1);
        return false;
    }
    if (command.random
        && (holdsRandom(played.bus.gear, *command.random) || holdsRandom(played.gearOff, *command.random)
            || holdsRandom(played.bus.devices, *command.random) || holdsRandom(played.devicesOff, *command.random))) {
        error = QStringLiteral("random address %1 is held by a unit on the bus already").arg(hex(*command.random));
        return false;
    }
    if (command.verb == Verb::Add
        && played.bus.gear.size() + played.gearOff.size() + played.bus.devices.size() + played.devicesOff.size()
               >= MaxUnitsOnABus) {
        error = QStringLiteral("the bus holds %1 units, as many as it takes").arg(MaxUnitsOnABus);
        return false;
    }
    const std::uint32_t random = command.random ? *command.random : freeRandomAddress(played);
    if (command.verb == Verb::Add) {
        on.push_back(newUnit<Unit>(command.shortAddress, random));
        event(QStringLiteral("%1 added %2 (random address %3)").arg(noun, placeOf(on.back()), hex(random)));
        return true;
    }
    const std::uint32_t before = randomOf(*old);
    powered ? takeOut(on, powered) : takeOut(off, unpowered);
    on.push_back(newUnit<Unit>(command.shortAddress, random));
    event(QStringLiteral("%1 %2 replaced: random address %3 before, %4 now")
              .arg(noun, placeOf(on.back()), hex(before), hex(random)));
    return true;
}
