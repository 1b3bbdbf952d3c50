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
};

const std::array<PlayedOptionRow, std::size_t(PlayedOption::Count)>& playedOptionTable();

// The option's name without its dashes, as the parser takes it.
QString optionName(PlayedOption option);

// Every row of the table as an option of the parser.
void addPlayedOptions(QCommandLineParser& parser);
