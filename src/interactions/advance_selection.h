#pragma once

// The choice of the advance transforms: from a fixed list of candidate ids,
// the one after the target's current id (sequential) or a random one other
// than it (random). The random generator is made once, for two or more
// candidates, and seeded from the system's random device.

#include "interactions/interaction_value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AdvanceSelection
{
public:
    AdvanceSelection(std::vector<std::uint32_t> candidates, std::uint8_t mode);
    ~AdvanceSelection();
    AdvanceSelection(const AdvanceSelection&) = delete;
    AdvanceSelection& operator=(const AdvanceSelection&) = delete;

    // The id to deliver for an On/Off input (a scene or tag id counts as on):
    // 0xFFFFFFFF for off, for no candidate and for an unknown mode; none for
    // none. `current` asks the target for its
    // current value; `nextText` or `randomText` is appended as the mode says.
    InteractionValue select(const InteractionValue& input, const std::function<InteractionValue()>& current,
                            QStringList& messages, const QString& nextText, const QString& randomText);

    const std::vector<std::uint32_t>& getCandidates() const { return m_candidates; }
    // Seeds the random generator anew (a random selection over two or more
    // candidates only), so that a sequence of draws can be repeated.
    void reseed(std::uint32_t seed);

private:
    struct RandomState;

    std::vector<std::uint32_t> m_candidates;
    std::uint8_t m_mode;
    std::unique_ptr<RandomState> m_random;
};
