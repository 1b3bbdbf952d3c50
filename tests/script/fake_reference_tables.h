#pragma once

// The program's reference tables as a test sets them: counts and ports by
// hardware type, manufacturer names by id; anything else is 0 or empty.

#include "script/script_reference_tables.h"

#include <map>

class FakeReferenceTables : public ScriptApi::ReferenceTables
{
public:
    int inputCount(std::uint8_t type) const override { return find(inputs, type); }
    int outputCount(std::uint8_t type) const override { return find(outputs, type); }
    int dmxPortCount(std::uint8_t type) const override { return find(ports, type); }
    QString manufacturerName(std::uint32_t id) const override
    {
        const auto it = manufacturers.find(id);
        return it == manufacturers.end() ? QString() : it->second;
    }

    std::map<std::uint8_t, int> inputs;
    std::map<std::uint8_t, int> outputs;
    std::map<std::uint8_t, int> ports;
    std::map<std::uint32_t, QString> manufacturers;

private:
    static int find(const std::map<std::uint8_t, int>& table, std::uint8_t type)
    {
        const auto it = table.find(type);
        return it == table.end() ? 0 : it->second;
    }
};
