#pragma once

// The DALI buses one controller reaches: its own and those of the DALI units
// joined to it, each a DALI interface with a DALI universe and 64 short
// addresses of its own. The discovery helper offers them so that a site with
// more ballasts than one bus holds is discovered bus by bus.

#include <QString>

#include <cstdint>
#include <vector>

struct DaliBus
{
    std::uint32_t universeId = 0;
    std::uint32_t interfaceId = 0;
    QString name;
};

class DaliBusList
{
public:
    // The buses of the controller that hosts the given universe's DALI
    // interface, the controller's own first, then each unit's by its port;
    // the universe alone when its interface has no host.
    static std::vector<DaliBus> ofUniverse(std::uint32_t universeId);
};
