/*
 * Turns one typed line into a PlayedDaliCommand, or into a refusal in words. The line is
 * lower-cased and split at spaces, its second word picks the verb, and the words after that are
 * taken in turn, in whatever order they come, into the command and a small record of what was
 * seen. Once they are read, the combination is checked against what the verb needs. Nothing here
 * looks at a bus: whether the unit exists is left to whoever carries the command out.
 */
#include "played_dali_command.h"

#include <QStringList>

namespace {

using Verb = PlayedDaliCommand::Verb;

QString usage()
{
    return QStringLiteral("type \"dali remove|add|replace|off|on ADDRESS\" (see --help)");
}

// Compares exactly, so it relies on the lower case parsePlayedDaliCommand has made of the line.
std::optional<Verb> verbNamed(const QString& word)
{
    if (word == QLatin1String("remove"))
        return Verb::Remove;
    if (word == QLatin1String("add"))
        return Verb::Add;
    if (word == QLatin1String("replace"))
        return Verb::Replace;
    if (word == QLatin1String("off"))
        return Verb::PowerOff;
    if (word == QLatin1String("on"))
        return Verb::PowerOn;
    return std::nullopt;
}

// The words after the verb, each once: what they name, or the reason one
// cannot be read.
struct Named
{
    // "new" has no field in the command; namesItsUnit weighs it against the addresses given.
    bool fresh = false;
    // Needed beside command.device, whose false cannot tell a typed "gear" from no type at all.
    bool typed = false;
    bool sawPort = false;
};

// Reads the word at `at` and, for "random" and "port", the value after it, leaving `at` on the
// last word used so that the caller's own step moves to the next. On false the command may be half
// filled, and the caller drops it.
bool takeWord(const QStringList& words, qsizetype& at, int ports, PlayedDaliCommand& command, Named& named,
              QString& error)
{
    const QString word = words[at];
    bool ok = false;
    if (word == QLatin1String("device") || word == QLatin1String("gear")) {
        if (named.typed) {
            error = QStringLiteral("a line names one type, gear or device");
            return false;
        }
        named.typed = true;
        command.device = word == QLatin1String("device");
        return true;
    }
    if (word == QLatin1String("new")) {
        named.fresh = true;
        return true;
    }
    if (word == QLatin1String("random") || word == QLatin1String("port")) {
        if (++at >= words.size()) {
            error = QStringLiteral("\"%1\" takes a value").arg(word);
            return false;
        }
        if (word == QLatin1String("random")) {
            const QString& text = words[at];
            // More than six digits leave ok false, so "02A0011" is refused although its value
            // would fit in 24 bits.
            const uint value = text.size() <= 6 ? text.toUInt(&ok, 16) : 0;
            // FFFFFF can be read but lies above MaxRandom, and a second "random" finds the field
            // filled; both are refused with this message.
            if (!ok || command.random || value > PlayedDaliCommand::MaxRandom) {
                error =
                    QStringLiteral("\"%1\" is no random address: one is 000000 to FFFFFE, in hexadecimal").arg(text);
                return false;
            }
            command.random = value;
            return true;
        }
        const int port = words[at].toInt(&ok, 10);
        // Asked before the range test, whose message would otherwise offer ports 1 to 0.
        if (ports == 0) {
            error = QStringLiteral("this controller has no DALI unit: start it with --dali-bus port1:...");
            return false;
        }
        // The controller's own bus, port 0, is reached by leaving "port" out; "port 0" is refused.
        if (!ok || named.sawPort || port < 1 || port > ports) {
            error = QStringLiteral("\"%1\" is no port: the DALI unit has ports 1 to %2").arg(words[at]).arg(ports);
            return false;
        }
        named.sawPort = true;
        command.port = port;
        return true;
    }
    // What is no keyword must be a short address, so a misspelt word fails the conversion and is
    // refused here.
    const int address = word.toInt(&ok, 10);
    if (!ok || command.shortAddress >= 0 || address < 1 || address > PlayedDaliCommand::Addresses) {
        error = QStringLiteral("\"%1\" is no short address: one is 1 to %2, named once")
                    .arg(word)
                    .arg(PlayedDaliCommand::Addresses);
        return false;
    }
    // Typed 1 to 64, held as 0 to 63: "dali remove 15" gives 14.
    command.shortAddress = address - 1;
    return true;
}

// Whether the words name the unit the verb needs.
bool namesItsUnit(const PlayedDaliCommand& command, const Named& named, QString& error)
{
    const bool byAddress = command.shortAddress >= 0;
    const bool byRandom = command.random.has_value();
    switch (command.verb) {
    case Verb::Add:
        if (named.fresh && byAddress) {
            error = QStringLiteral("a new unit holds no short address: \"add new\" or \"add ADDRESS\", not both");
            return false;
        }
        // "add random R" passes with shortAddress still -1, which asks for a unit without a short
        // address.
        if (!named.fresh && !byAddress && !byRandom) {
            error = QStringLiteral("\"add\" takes a short address, \"new\" or \"random R\"");
            return false;
        }
        return true;
    case Verb::Replace:
        // A random address given with "replace" belongs to the new unit, so it cannot stand in for
        // the short address that finds the old one.
        if (named.fresh || !byAddress) {
            error = QStringLiteral("\"replace\" takes the short address the new unit holds (1 to %1)")
                        .arg(PlayedDaliCommand::Addresses);
            return false;
        }
        return true;
    default:
        // Equal means both or neither: "off 15 random 2A0011" and a bare "off" are refused alike.
        if (named.fresh || byAddress == byRandom) {
            error = QStringLiteral("name the unit by its short address or by \"random R\", one of the two");
            return false;
        }
        return true;
    }
}

} // namespace

bool isPlayedDaliLine(const QString& line)
{
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return !words.isEmpty() && words[0].compare(QLatin1String("dali"), Qt::CaseInsensitive) == 0;
}

std::optional<PlayedDaliCommand> parsePlayedDaliCommand(const QString& line, int ports, QString& error)
{
    // Lower-casing lets verbs, keywords and hexadecimal digits be typed in either case; words
    // quoted in an error come back in lower case too.
    const QStringList words = line.simplified().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2 || words[0] != QLatin1String("dali")) {
        error = usage();
        return std::nullopt;
    }
    const auto verb = verbNamed(words[1]);
    if (!verb) {
        error = QStringLiteral("\"%1\" is no DALI command: %2").arg(words[1], usage());
        return std::nullopt;
    }
    PlayedDaliCommand command;
    command.verb = *verb;
    Named named;
    // takeWord also moves the index: in "dali add 17 random 2A0011" it is called at 2 and 3, and
    // the second call ends on 4.
    for (qsizetype at = 2; at < words.size(); ++at)
        if (!takeWord(words, at, ports, command, named, error))
            return std::nullopt;
    if (!namesItsUnit(command, named, error))
        return std::nullopt;
    return command;
}

QString playedDaliCommandHelp()
{
    return QStringLiteral(
        "Typed DALI commands (one a line on its standard input; short addresses 1 to 64, random addresses 000000 "
        "to FFFFFE in hexadecimal; \"device\" for a control device instead of a ballast, \"port N\" for a port of "
        "the DALI unit instead of its own bus):\n"
        "  dali remove ADDRESS | dali remove random R   a unit taken off the bus\n"
        "  dali add ADDRESS [random R] [gear|device]    a unit added at the short address\n"
        "  dali add new [random R] [gear|device]        a unit from the box added, without a short address\n"
        "  dali replace ADDRESS [random R]              the unit exchanged for one holding the address under "
        "another random address\n"
        "  dali off ADDRESS | dali on ADDRESS           its power cut (it answers nothing) and back\n"
        "Each prints what it did, or why it was refused.");
}
