#pragma once

// The played controller's command-line options, each described once: its
// name, its argument, its default and what it plays. The parser (main.cpp)
// and --help read this table, so an option is added in one row here and
// read where the options are taken; a row out of the enumeration's order
// fails the build.

#include <QCommandLineParser>
#include <QString>

#include <array>
#include <cstddef>

enum class PlayedOption : std::size_t {
    PortFile,
    Name,
    Serial,
    DiscoveryPort,
    SessionPort,
    User,
    Password,
    Open,
    ThroughHostInterface,
    DiscoveryInterface,
    DaliBallasts,
    NewDaliBallasts,
    DaliBus,
    DaliSharedAddress,
    DaliAnswerTwice,
    DaliCutShort,
    DropAt,
    RunsProject,
    HoldsOverrides,
    FixtureOverride,
    OverrideDatabase,
    AnswerSettingsAs,
    KeepIn,
    StallUploadAt,
    LogWithoutHistory,
    AnswerInfoAfter,
    AnswerInfoTwice,
    PatchCapacity,
    Uninitialised,
    Firmware,
    WirePort,
    TellLevels,
    TellRecordGaps,
    TellDaliReceiptTimes,
    Count
};

// The whole numbers a numeric option takes, and what they count as its
// refusal names them ("--patch-capacity takes channels from 0 to 1048576").
struct PlayedRange
{
    // Null for an option that is not a number (a switch, a text, or a value
    // its own reader in main.cpp takes apart).
    const char* counts = nullptr;
    long long low = 0;
    long long high = 0;
};

struct PlayedOptionRow
{
    PlayedOption option;
    const char* name;
    // Null for a switch.
    const char* argument;
    // Null where the option has no default.
    const char* fallback;
    // What the option plays, as --help prints it.
    const char* plays;
    PlayedRange range = {};
};

const std::array<PlayedOptionRow, std::size_t(PlayedOption::Count)>& playedOptionTable();

// The option's name without its dashes, as the parser takes it.
QString optionName(PlayedOption option);
// The option as a command line names it ("--drop-at"), for the tests that
// start the played controller: a renamed option is renamed there too.
QString playedArgument(PlayedOption option);

// Every row of the table as an option of the parser.
void addPlayedOptions(QCommandLineParser& parser);

// The options a command line gave, read through their rows: a number is its
// value, or its row's default, within its row's range.
class PlayedArguments
{
public:
    explicit PlayedArguments(const QCommandLineParser& parser) : m_parser(parser) {}

    // False, with the first refusal in words, when a numeric option's value
    // (given or its default) is not a whole number within its range.
    bool check(QString& error) const;

    bool isSet(PlayedOption option) const;
    // The value given, or the row's default.
    QString text(PlayedOption option) const;
    // Every value of a repeatable option.
    QStringList texts(PlayedOption option) const;
    // A numeric option's value once check() took it.
    template <class T>
    T number(PlayedOption option) const
    {
        return static_cast<T>(numberOf(option));
    }

private:
    long long numberOf(PlayedOption option) const;

    const QCommandLineParser& m_parser;
};
