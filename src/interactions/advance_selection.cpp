/*
 * Picks the next id from a fixed candidate list when an input asks for an advance. The input is
 * first reduced to on, off or nothing; short lists are settled next, and only then is the target
 * asked for its current id, from which the sequential or random choice is made. Random state
 * exists only in random mode with two or more candidates, and each random draw moves it on.
 */
#include "interactions/advance_selection.h"

#include "interactions/interaction_messages.h"

#include <algorithm>
#include <random>

namespace {

constexpr std::uint8_t Sequential = 0;
constexpr std::uint8_t Random = 1;

std::uint32_t deviceSeed()
{
    try {
        std::random_device device("/dev/urandom");
        return device();
    } catch (const std::exception&) {
        // No device: the default source of the library.
        std::random_device device;
        return device();
    }
}

// Whether the input asks for an advance. Bindings may feed an advance from a
// source of another kind (the editor accepts a transform that fits the sink
// alone), so a scene or tag becoming active, a number other than 0 and a
// level above 0 advance too; none and the id of no object do nothing.
std::optional<bool> advanceTrigger(const InteractionValue& input)
{
    switch (input.getKind()) {
    case InteractionValue::Kind::OnOff:
        return input.toOnOff();
    case InteractionValue::Kind::Id:
        if (*input.toId() == InteractionValue::NoId)
            return std::nullopt;
        return true;
    case InteractionValue::Kind::Number:
        // Negative numbers advance as well; only exactly 0 counts as off.
        return *input.toNumber() != 0;
    case InteractionValue::Kind::Level:
        return *input.toLevel() > 0.0;
    case InteractionValue::Kind::None:
        break;
    }
    return std::nullopt;
}

} // namespace

// Needs n of at least 2: with n = 1 the bound n - 2 would wrap round to a huge index. The
// constructor's size test ensures this, and reseed relies on it by rebuilding only a state that
// already exists.
struct AdvanceSelection::RandomState
{
    std::mt19937 generator;
    std::uniform_int_distribution<std::size_t> any;
    std::uniform_int_distribution<std::size_t> other;

    RandomState(std::uint32_t seed, std::size_t n)
        : generator(seed)
        , any(0, n - 1)
        , other(0, n - 2)
    {
    }
};

AdvanceSelection::AdvanceSelection(std::vector<std::uint32_t> candidates, std::uint8_t mode)
    : m_candidates(std::move(candidates))
    , m_mode(mode)
{
    if (m_mode == Random && m_candidates.size() >= 2)
        m_random = std::make_unique<RandomState>(deviceSeed(), m_candidates.size());
}

AdvanceSelection::~AdvanceSelection() = default;

void AdvanceSelection::reseed(std::uint32_t seed)
{
    if (m_random)
        m_random = std::make_unique<RandomState>(seed, m_candidates.size());
}

InteractionValue AdvanceSelection::select(const InteractionValue& input, const std::function<InteractionValue()>& current,
                                          QStringList& messages, const QString& nextText, const QString& randomText)
{
    const std::optional<bool> on = advanceTrigger(input);
    if (!on)
        return {};
    // The id of no object is something ActiveSceneSink and ActiveTagSink both drop without a
    // message, whereas an off value would make them log an unexpected type.
    if (!*on || m_candidates.empty())
        return InteractionValue::id(InteractionValue::NoId);
    // A single candidate is chosen whatever the mode, without asking for the current id or adding
    // a text, so it is delivered again even when already active.
    if (m_candidates.size() == 1)
        return InteractionValue::id(m_candidates.front());

    const auto positionOf = [&](const InteractionValue& value) {
        const std::optional<std::uint32_t> id = value.toId();
        return id ? std::find(m_candidates.begin(), m_candidates.end(), *id) : m_candidates.end();
    };
    if (m_mode == Sequential) {
        // Asked before nextText is added, so any text the query appends comes first; the random
        // branch below uses the opposite order.
        const auto at = positionOf(current());
        appendInteractionMessage(messages, nextText);
        // Wraps at the end and starts over from an unknown id: with candidates 3, 5, 9, a current
        // 5 gives 9, while a current 9 or 7 gives 3.
        if (at == m_candidates.end() || std::next(at) == m_candidates.end())
            return InteractionValue::id(m_candidates.front());
        return InteractionValue::id(*std::next(at));
    }
    if (m_mode == Random && m_random) {
        appendInteractionMessage(messages, randomText);
        const auto at = positionOf(current());
        if (at == m_candidates.end())
            return InteractionValue::id(m_candidates[m_random->any(m_random->generator)]);
        // Avoids the current id with a single draw. The last candidate is left out of the draw and
        // stands in when the current one comes up: with 10, 20, 30, 40 and 20 current, the draw is
        // among 10, 20 and 30, and 20 becomes 40, so 10, 30 and 40 are equally likely. If 40 is
        // current it cannot be drawn at all.
        const std::uint32_t drawn = m_candidates[m_random->other(m_random->generator)];
        return InteractionValue::id(drawn == *at ? m_candidates.back() : drawn);
    }
    return InteractionValue::id(InteractionValue::NoId);
}
