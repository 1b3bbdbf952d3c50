#pragma once

// Publishes whether the emergency tag set (a set of the emergency kind with
// exactly two tags: normal, then emergency) has its emergency tag active. Any
// other shape of set finds no emergency tag, and the source then answers
// none. Keyed project-wide (controller 0), whatever set it was made for.

#include "interactions/cached_value_interaction_source.h"

#include <cstdint>

class EmergencySource : public CachedValueInteractionSource<unsigned int>
{
public:
    explicit EmergencySource(std::uint32_t tagSetId);

    std::uint32_t getEmergencyTag() const { return m_emergencyTag; }

protected:
    void describe(unsigned int tagId, QStringList& messages) override;
    InteractionValue toValue(unsigned int tagId) const override;

private:
    std::uint32_t m_emergencyTag = 0xFFFFFFFFu;
};
