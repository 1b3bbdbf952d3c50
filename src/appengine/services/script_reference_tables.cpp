/*
 * Answers a script's lookups from two sources: port counts come straight from the controller model
 * table, manufacturer names from a map of its own. The map is shared between threads, so it is
 * read and replaced under the mutex.
 */
#include "appengine/services/script_reference_tables.h"

#include "controller_messages/model_tables.h"
#include "fixture_library/fixture_library.h"

int ScriptReferenceTables::inputCount(std::uint8_t hardwareType) const
{
    return ControllerModels::inputCount(hardwareType);
}

int ScriptReferenceTables::outputCount(std::uint8_t hardwareType) const
{
    return ControllerModels::outputCount(hardwareType);
}

int ScriptReferenceTables::dmxPortCount(std::uint8_t hardwareType) const
{
    return ControllerModels::devicePortCount(hardwareType);
}

QString ScriptReferenceTables::manufacturerName(std::uint32_t manufacturerId) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_manufacturers.find(static_cast<std::uint16_t>(manufacturerId));
    // The cast above keeps 16 bits, so 0x10001 would find manufacturer 1; the range check turns it
    // into an empty name instead.
    return manufacturerId <= 0xFFFF && it != m_manufacturers.end() ? it->second : QString();
}

void ScriptReferenceTables::loadManufacturers(const FixtureLibrary& library)
{
    // Manufacturer ids are the 15-bit field of a fixture model key.
    std::map<std::uint16_t, QString> names;
    for (std::uint32_t id = 0; id <= 0x7FFF; ++id) {
        if (library.isValidManufacturer(static_cast<std::uint16_t>(id)))
            names.emplace(static_cast<std::uint16_t>(id), library.getManufacturerName(static_cast<std::uint16_t>(id)));
    }
    // The names are gathered before locking, so readers wait only for the move and never see a
    // half-filled map.
    std::lock_guard lock(m_mutex);
    m_manufacturers = std::move(names);
}
