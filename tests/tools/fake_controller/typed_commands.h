#pragma once

// The lines a walker or a test types to the played controller, each command
// described once: its first word (in any case) names it and the rest of the
// line is its argument. The standard-input reader (main.cpp) runs a line
// through this table and --help lists it, so a command is added in one row.

#include "played_controller.h"

#include <QString>

#include <functional>
#include <span>

struct TypedCommandContext
{
    PlayedController& controller;
    // The DALI unit ports the controller was started with.
    int daliUnitPorts = 0;
    std::function<void(const QString&)> print;
};

struct TypedCommandRow
{
    // The first word, lower case.
    const char* verb;
    // What follows it, as --help prints it; empty when nothing does.
    const char* argument;
    // What the command plays, as --help prints it.
    const char* plays;
    // Runs the whole line (trimmed); prints what was done or refused.
    void (*run)(const TypedCommandContext& context, const QString& line, const QString& rest);
};

std::span<const TypedCommandRow> typedCommandTable();

// Runs one typed line: the row its first word names, or a refusal naming
// the commands there are.
void runTypedLine(const TypedCommandContext& context, const QString& line);

// Every typed command and what it plays, for --help.
QString typedCommandHelp();
