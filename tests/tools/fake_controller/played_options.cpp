/*
 * Describes the fake controller's command-line options in one constant table and reads them back
 * through a QCommandLineParser. addPlayedOptions registers the rows before the parser runs;
 * afterwards PlayedArguments::check tests the numbers against their rows' ranges, and only then
 * are numberOf's results meaningful. Names, help texts, defaults and ranges all come from the same
 * row, and code asks for an option by its PlayedOption value rather than by its spelling.
 */
#include "played_options.h"

namespace {

using O = PlayedOption;

// Each row gives the option, its name without dashes, the name of its argument, its fallback, its
// help text and, for some numbers, a range. A null argument makes it a plain switch; a null
// fallback means that nothing stands in when it is not given. The range holds the words used in
// the error message and the lowest and highest value, both allowed. A row's position matters, as
// optionName uses the option's value as an index, so a new option takes the same place here as in
// PlayedOption.
constexpr std::array<PlayedOptionRow, std::size_t(PlayedOption::Count)> Table{{
    {O::PortFile, "port-file", "file", nullptr,
     "Writes discovery=<port>, session=<port> and panels=<port> lines to the file, whole or not at all."},
    {O::Name, "name", "name", "Fake controller", "The name its status reports for its project."},
    {O::Serial, "serial", "serial", "FAKE-0001",
     "The serial number the program lists it by (1 to 15 letters, digits, \"-\" or \"_\")."},
    {O::DiscoveryPort, "discovery-port", "port", nullptr,
     "The port discovery is answered on (0: any); without it the Network/DiscoveryPort of the program's settings "
     "in this HOME.",
     {"a port", 0, 65535}},
    {O::SessionPort, "session-port", "port", "0", "The TCP port of the session (0: any).", {"a port", 0, 65535}},
    {O::User, "user", "name", "admin", "Its account's user name."},
    {O::Password, "password", "password", nullptr, "The account's password; without it every log-in is granted."},
    {O::Open, "open", nullptr, nullptr, "Security off: no log-in needed."},
    {O::ThroughHostInterface, "through-host-interface", nullptr, nullptr,
     "Answers discovery straight to the querying address and takes sessions on every IPv4 address of the computer "
     "(see main.cpp for why a walk needs it)."},
    {O::DiscoveryInterface, "discovery-interface", "address/prefix", nullptr,
     "Sits on the interface holding this IPv4 address as a site's controller does: joins the discovery group of the "
     "program's settings in this HOME (Network/DiscoveryGroup, 239.192.38.7 without it) on that interface, answers a "
     "query from its subnet straight back and any other on the group, names the address and the prefix length in its "
     "record (ipv4, subnet) and takes sessions and touch panels on that address alone (see main.cpp for a walk over "
     "a veth pair); not with --through-host-interface."},
    {O::DaliBallasts, "dali-ballasts", "count", "4",
     "DALI ballasts on its own bus holding the short addresses 1 up (0 to 64), as Discover finds them; 4 when not "
     "given. Given, the bus holds these alone, unless --new-dali-ballasts adds some without a short address.",
     {"a count of ballasts", 0, 64}},
    {O::NewDaliBallasts, "new-dali-ballasts", "count", "1",
     "DALI ballasts on its own bus without a short address (0 to 64), which \"Address ballasts\" numbers; when "
     "not given, 1 beside the 4 of the bus played without --dali-ballasts, and none beside a count given there.",
     {"a count of ballasts", 0, 64}},
    {O::DaliBus, "dali-bus", "bus:addressed[:new[:changes]]", nullptr,
     "A DALI bus with its ballasts holding short addresses 1 up and new ones (0 to 64 each); repeatable. The bus is "
     "named as the program names it: own the controller's own bus (as --dali-ballasts and --new-dali-ballasts), "
     "port1 to port4 the ports of a DALI unit (hardware type 115, number 1) joined to it, each with 64 short "
     "addresses of its own; its events name the port (\"... on port 1\"). The changes, comma-separated, are what "
     "happened on site since the bus was commissioned: removed=A (the ballast at short address A taken out), "
     "replaced=A (swapped for another ballast answering at A) and moved=A>B (readdressed from A to B), A and B 1 to "
     "64."},
    {O::DaliSharedAddress, "dali-shared-address", "address", nullptr,
     "One more commissioned ballast at this short address (1 up, as the program shows them), which a ballast of "
     "--dali-ballasts holds already, so that both answer its queries."},
    {O::DaliAnswerTwice, "dali-answer-twice", nullptr, nullptr, "Sends every answer of the DALI bus twice."},
    {O::DaliCutShort, "dali-cut-short", "address", nullptr,
     "Sends the first answer of the ballast at this short address (1 to 64) cut short, without its answer byte "
     "(\"DALI answer of address A sent cut short\").",
     {"a short address", 1, 64}},
    {O::DropAt, "drop-at", "point", nullptr,
     "Drops the session once, unannounced, and says so: dali-discovery[:FRAME] (the sixth DALI frame or the one "
     "named), dali-readdress[:FRAME] (the 200th frame of a readdressing of all, counted from its first INITIALISE, "
     "or the one named), upload (its first chunk) or live-output (live output coming on)."},
    {O::RunsProject, "runs-project", "file", nullptr,
     "Runs this project file from the start, as if uploaded before, so that a program opening the same file finds "
     "its controller ready for live output without an upload."},
    {O::HoldsOverrides, "holds-overrides", nullptr, nullptr,
     "The project of --runs-project holds overrides made on site, as its status reports (the program then offers "
     "to download and apply them, and its upload asks about losing them)."},
    {O::FixtureOverride, "fixture-override", "fixture:uid[,uid]", nullptr,
     "The project of --runs-project holds this fixture's RDM UIDs recorded on site (UIDs as 4B56:00000001; "
     "repeatable), which its override database download sends as a real archive database (\"override download: "
     "2 fixtures sent (N bytes)\")."},
    {O::OverrideDatabase, "override-database", "cut-short|not-an-archive", nullptr,
     "Sends its override database download damaged that way."},
    {O::AnswerSettingsAs, "answer-settings-as", "serial", nullptr,
     "Answers the first settings commit as another unit would that took the address: an identity naming SERIAL "
     "comes before the answer, and it names itself SERIAL from then on (\"settings answered as controller "
     "SERIAL\")."},
    {O::KeepIn, "keep-in", "folder", nullptr,
     "Keeps the project it runs, its last upload's record (an upload under way written as it arrives) and its "
     "log in the folder, across restarts and kills; a restarted controller prints what it kept (\"kept from "
     "before the restart: last upload incomplete: ...\")."},
    {O::StallUploadAt, "stall-upload-at", "bytes", nullptr,
     "Stops acknowledging the first upload once it holds this many bytes (\"upload stalled at 32768 of 81920 "
     "bytes\") and reads none of the bytes sent after.",
     {"a count of bytes", 1, 1LL << 40}},
    {O::LogWithoutHistory, "log-without-history", nullptr, nullptr,
     "Keeps no log: following its log sends only the lines logged from then on."},
    {O::AnswerInfoAfter, "answer-info-after", "ms", nullptr,
     "Answers a session's first identity this long after it was asked for and its first status (its patch "
     "capacity) as long after the identity went, as a busy unit does (\"identity answered 800 ms late\").",
     {"milliseconds", 0, 60000}},
    {O::AnswerInfoTwice, "answer-info-twice", nullptr, nullptr, "Sends every identity and status answer twice."},
    {O::PatchCapacity, "patch-capacity", "channels", "512", "The DMX channels it reports it takes (0 holds nothing).",
     {"channels", 0, 1 << 20}},
    {O::Uninitialised, "uninitialised", nullptr, nullptr,
     "Reports its security never set up, until a desktop initialises it."},
    {O::Firmware, "firmware", "major.minor.patch", nullptr,
     "The firmware version it reports (each part 0 to 63; default the program's)."},
    {O::WirePort, "wire-port", "port", nullptr,
     "Puts each live-output record on the wire as a site's controller outputs it: sACN as an E1.31 data packet (the "
     "universe carried as such: the record's field 6 is universe 7) and Art-Net as an ArtDmx packet (the port "
     "address as the record holds it), both to 127.0.0.1 at this UDP port, KiNET as a DMXOUT (version 1) or PORTOUT "
     "(version 2) packet to the power supply's address in the record at it; the first record of each universe is "
     "told (\"on the wire: sACN universe 7\", \"on the wire: Art-Net port address 1\", \"on the wire: KiNET port 1 "
     "of 127.0.0.1\").",
     {"a UDP port", 1, 65535}},
    {O::TellLevels, "tell-levels", nullptr, nullptr,
     "Tells a universe's levels each time a live-output record changes them, and those of the first record of "
     "each live output: the record's output kind, its "
     "universe field and its channels from 1 to the last one lit (\"levels of kind 1 universe 0: 200 0 205 255 0 "
     "100 250\"; KiNET's field is its port)."},
    {O::TellRecordGaps, "tell-record-gaps", "ms", nullptr,
     "Tells each time more than this many milliseconds passed between two live-output records while live output "
     "is on (\"live output record gap: 2350 ms\"), as the first record after the gap arrives; also the first "
     "record that holds a universe (\"live output record holds kind 16 universe 6\"), each record that releases "
     "its universe (\"live output record releases kind 16 universe 6\"; KiNET by its port and supply address, "
     "\"live output record releases KiNET port 1 of 127.0.0.1\") and, when the release leaves no universe of the "
     "desktop held, \"live output holds no universe of the desktop\".",
     {"milliseconds", 1, 600000}},
    {O::TellDaliReceiptTimes, "tell-dali-receipt-times", nullptr, nullptr,
     "Adds to each line of the DALI output it receives the time it received it, in nanoseconds of the "
     "computer's monotonic clock (CLOCK_MONOTONIC, which every process on it reads alike): \"DALI output to "
     "address 2: level 254 received at 81234567890 ns\"."},
}};

// Runs at compile time, so a misplaced row stops the build instead of giving an option another
// one's name. If the rows of user and password were swapped, both indexes would disagree with
// their option; a row left out in the middle moves the later ones up by one, and the first of
// those is caught.
constexpr bool inOrder()
{
    for (std::size_t i = 0; i < Table.size(); ++i)
        if (std::size_t(Table[i].option) != i)
            return false;
    return true;
}
static_assert(inOrder(), "the rows stand in the order of PlayedOption");

} // namespace

// The table lives as long as the program, so the reference and the texts its rows point to can be
// kept.
const std::array<PlayedOptionRow, std::size_t(PlayedOption::Count)>& playedOptionTable()
{
    return Table;
}

QString optionName(PlayedOption option)
{
    // The index is not checked: PlayedOption::Count is the table's size, not an option, and must
    // not be passed.
    return QString::fromLatin1(Table[std::size_t(option)].name);
}

// The form typed on a command line, such as "--port-file". QCommandLineParser itself takes names
// without the dashes, so lookups go through optionName instead.
QString playedArgument(PlayedOption option)
{
    return QStringLiteral("--") + optionName(option);
}

// Has to run before the parser processes the arguments: it refuses options it was not told of, and
// the PlayedArguments methods look up the names registered here.
void addPlayedOptions(QCommandLineParser& parser)
{
    for (const PlayedOptionRow& row : Table) {
        const QString name = QString::fromLatin1(row.name);
        const QString plays = QString::fromUtf8(row.plays);
        // Naming an argument is what makes the parser expect a value after the option; a switch
        // must be registered without one, or it would swallow the next word. A fallback becomes
        // the parser's default value, which value() returns while isSet() stays false. An empty
        // default counts as none.
        if (!row.argument)
            parser.addOption(QCommandLineOption(name, plays));
        else
            parser.addOption(QCommandLineOption(name, plays, QString::fromLatin1(row.argument),
                                                row.fallback ? QString::fromUtf8(row.fallback) : QString()));
    }
}

// Stops at the first row in table order that fails and describes that one alone; `error` is left
// untouched when all pass. Rows whose range names no counts are not examined, so their text
// reaches the caller as it was typed.
bool PlayedArguments::check(QString& error) const
{
    for (const PlayedOptionRow& row : Table) {
        // An option that is absent and has no fallback has no text to test: without
        // --discovery-port its row is skipped, though it has a range. An absent --session-port is
        // still tested, through its fallback "0", so a fallback has to lie within its own row's
        // range.
        if (!row.range.counts || (!isSet(row.option) && !row.fallback))
            continue;
        bool ok = false;
        // Base 10 refuses "0x10", and `ok` also turns false for empty text and for numbers too
        // large for 64 bits. The wide type is needed because --stall-upload-at goes up to 1 << 40,
        // which is 1099511627776.
        const long long value = text(row.option).toLongLong(&ok, 10);
        if (!ok || value < row.range.low || value > row.range.high) {
            // For "--dali-ballasts 65" this reads "--dali-ballasts takes a count of ballasts from
            // 0 to 64". Text that is no number gets the same message.
            error = QStringLiteral("--%1 takes %2 from %3 to %4")
                        .arg(QLatin1String(row.name), QLatin1String(row.range.counts))
                        .arg(row.range.low)
                        .arg(row.range.high);
            return false;
        }
    }
    return true;
}

// True only when the option stood on the command line; a fallback does not count. This tells a
// typed "--dali-ballasts 4" from the 4 that text returns without it.
bool PlayedArguments::isSet(PlayedOption option) const
{
    return m_parser.isSet(optionName(option));
}

// The last value when the option was given several times, else the fallback, else an empty string.
// check and numberOf both read through here, so the value tested is the value used.
QString PlayedArguments::text(PlayedOption option) const
{
    return m_parser.value(optionName(option));
}

// Every value given, in command-line order, for repeatable options such as --dali-bus and
// --fixture-override. Neither of those has a fallback, so the list is empty when they are absent.
QStringList PlayedArguments::texts(PlayedOption option) const
{
    return m_parser.values(optionName(option));
}

// Relies on check having returned true: text that cannot be read gives 0 here without any sign of
// it. An absent option without a fallback gives 0 as well, so where 0 has a meaning of its own,
// ask isSet first: "--discovery-port 0" asks for any port, while leaving it out means the port of
// the program's settings.
long long PlayedArguments::numberOf(PlayedOption option) const
{
    return text(option).toLongLong(nullptr, 10);
}
