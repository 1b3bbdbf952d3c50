#pragma once

// What a line typed to the played controller asks of its inputs, as a walker
// or a test types it on its standard input:
//
//   press N      digital input N (counted from 1) pressed
//   release N    digital input N released
//   level N P    analog input N set to P percent (0 to 100, decimals allowed)
//
// Anything else is refused with the reason; nothing is guessed.

#include <QString>

#include <cstdint>
#include <optional>

struct InputCommand
{
    // Counted from 0.
    int input = 0;
    bool digital = true;
    // Pressed 1 or released 0; an analog level 0 to 255.
    std::uint8_t state = 0;
    // How the line is echoed once done ("input 1 pressed").
    QString done;
};

std::optional<InputCommand> parseInputCommand(const QString& line, int inputs, QString& error);
