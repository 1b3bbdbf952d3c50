#pragma once

// The program's reference tables as the controller script interface reads
// them: input, output and DMX-port counts from the controller model table,
// and the fixture library's manufacturer names. The names are copied from the
// library when a project activates (the library is a GUI-thread object that
// scripts on the engine and IO-module threads must not read), so a script sees
// the library as it was then.

#include "script/script_reference_tables.h"

#include <QString>

#include <cstdint>
#include <map>
#include <mutex>

class FixtureLibrary;

class ScriptReferenceTables : public ScriptApi::ReferenceTables
{
public:
    int inputCount(std::uint8_t hardwareType) const override;
    int outputCount(std::uint8_t hardwareType) const override;
    int dmxPortCount(std::uint8_t hardwareType) const override;
    QString manufacturerName(std::uint32_t manufacturerId) const override;

    // Takes the library's manufacturer names (on the library's thread).
    void loadManufacturers(const FixtureLibrary& library);

private:
    mutable std::mutex m_mutex;
    std::map<std::uint16_t, QString> m_manufacturers;
};
