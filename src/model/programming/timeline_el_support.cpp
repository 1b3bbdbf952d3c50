/*
 * Keeps a table of element types and their capability numbers in two indexes, one by capability
 * and one by type. The constructor feeds the table through add, which updates both indexes
 * together; supports and typesWith then only read.
 */
#include "model/programming/timeline_el_support.h"

#include <initializer_list>

TimelineElSupport& TimelineElSupport::get()
{
    // Built on the first call and shared by later ones; the language runs this initialisation once
    // even when threads race here.
    static TimelineElSupport support;
    return support;
}

TimelineElSupport::TimelineElSupport()
{
    struct Row
    {
        std::int32_t type;
        std::initializer_list<std::uint32_t> capabilities;
    };
    const Row rows[] = {
        {0, {0, 1, 4}},   {1, {0}},         {2, {0, 1, 4}},   {3, {0, 1, 4}},   {4, {0, 1, 4}},
        {5, {0, 1, 4}},   {6, {0, 4}},      {7, {0}},         {8, {0, 1, 4}},   {9, {0, 1}},
        {10, {0, 1, 4}},  {11, {0, 1, 4}},  {12, {0}},        {13, {0, 1, 4}},  {14, {0}},
        {15, {0, 1}},     {100, {2}},       {200, {1, 4}},    {201, {1, 4}},    {202, {1, 4}},
        {203, {1, 4}},    {204, {1, 4}},    {205, {1, 4}},    {206, {1}},       {207, {1, 4}},
        {208, {1, 4}},    {209, {1, 4}},    {210, {1, 4}},    {211, {1, 4}},    {212, {4}},
        {213, {1, 4}},    {214, {1, 4}},    {215, {1}},       {216, {1}},       {217, {1}},
        {218, {1, 4}},    {219, {1, 4}},    {300, {3}},       {301, {3}},       {302, {3}},
        {303, {3}},
    };
    for (const Row& row : rows) {
        for (const std::uint32_t capability : row.capabilities)
            add(row.type, capability);
    }
}

void TimelineElSupport::add(std::int32_t type, std::uint32_t capability)
{
    // Must come before the casts below, where -1 would turn into bit 4294967295.
    if (type < 0)
        return;
    Pellin::safeBitvectorSet(m_typesByCapability[capability], static_cast<std::uint32_t>(type), true);
    Pellin::safeBitvectorSet(m_capabilitiesByType[type], capability, true);
}

bool TimelineElSupport::supports(std::int32_t type, std::uint32_t capability) const
{
    const auto types = m_typesByCapability.find(capability);
    const auto capabilities = m_capabilitiesByType.find(type);
    // Both lookups must succeed before the bit is tested: supports(6, 1) finds both entries, but
    // type 6 is not listed under capability 1, so the answer is false.
    if (type < 0 || types == m_typesByCapability.end() || capabilities == m_capabilitiesByType.end())
        return false;
    return Pellin::safeBitvectorTest(types->second, static_cast<std::uint32_t>(type));
}

const Pellin::Bitvector& TimelineElSupport::typesWith(std::uint32_t capability) const
{
    // Static because it is returned by reference and must outlive the call.
    static const Pellin::Bitvector empty;
    const auto types = m_typesByCapability.find(capability);
    return types == m_typesByCapability.end() ? empty : types->second;
}
