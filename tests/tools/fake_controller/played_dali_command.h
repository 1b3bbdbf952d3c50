#pragma once

// What a line typed to the played controller asks of its DALI buses, as a
// technician on site changes them while the desktop runs (short addresses 1
// to 64 as the program shows them, random addresses as six hexadecimal
// digits, 000000 to FFFFFE):
//
//   dali remove 15              the ballast at short address 15 taken off the bus
//   dali remove random 2A0011   the ballast with that random address taken off
//   dali add 17                 a ballast at short address 17 added, with a
//                               random address of its own
//   dali add new                a ballast from the box added: no short address
//   dali add 17 random 2A0011   with that random address (also "add random R")
//   dali replace 15             the ballast at 15 exchanged for another that
//                               holds 15 under a new random address (or the
//                               one given with "random R")
//   dali off 15, dali on 15     the ballast's power cut and back (or by
//                               "random R"): while off it answers nothing
//
// "device" in a line means a control device (IEC 62386-103: push buttons,
// sensors) instead of control gear; "port N" a port of the DALI unit instead
// of the controller's own bus. Anything else is refused with the reason;
// nothing is guessed.

#include <QString>

#include <cstdint>
#include <optional>

struct PlayedDaliCommand
{
    enum class Verb { Remove, Add, Replace, PowerOff, PowerOn };
    static constexpr int Addresses = 64;
    // A random address is 24 bits; all ones is the value of a unit never
    // randomised, which no search finds.
    static constexpr std::uint32_t MaxRandom = 0xFFFFFE;

    Verb verb = Verb::Remove;
    // A control device rather than control gear.
    bool device = false;
    // 0 to 63; -1: none named (a new unit, or the one named by its random
    // address).
    int shortAddress = -1;
    std::optional<std::uint32_t> random;
    // 0: the controller's own bus; 1 up: the DALI unit's ports.
    int port = 0;
};

// The command of a line that begins with "dali"; nothing, with the reason in
// words, for a line it cannot take. `ports` is the number of DALI unit ports
// the controller has (0: no unit).
std::optional<PlayedDaliCommand> parsePlayedDaliCommand(const QString& line, int ports, QString& error);

// Whether the line is meant for the DALI buses (its first word "dali").
bool isPlayedDaliLine(const QString& line);

// The typed DALI commands as --help lists them.
QString playedDaliCommandHelp();
