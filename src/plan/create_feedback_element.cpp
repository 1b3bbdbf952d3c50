// The factory declared with FeedbackElement, kept beside the kinds it makes
// so that the base class does not depend on them.

#include "plan/feedback_element.h"

#include "model/programming/fixture_model_element.h"
#include "model/programming/fixture_model_spec.h"
#include "model/programming/hue_table.h"
#include "plan/feedback_icmy_element.h"
#include "plan/feedback_mover_element.h"

namespace {

constexpr std::uint16_t HueTableElement = 0x1000;

std::uint32_t functionMask(const FixtureModelElement& model, bool withoutAmberAndWhite)
{
    std::uint32_t mask = 0;
    for (const auto& entry : model.parameters)
        if (entry.first < 28)
            mask |= 1u << entry.first;
    if (withoutAmberAndWhite)
        mask &= ~((1u << 5) | (1u << 6));
    return mask;
}

FeedbackElement::Emitters emittersOf(std::uint16_t flags, const std::vector<HueTable>& list,
                                     const EmitterColour* colours)
{
    FeedbackElement::Emitters emitters;
    if (!(flags & HueTableElement) || !colours)
        return emitters;
    for (const HueTable& table : list)
        if (const EmitterColour::Contributions* found = colours->find(table.name))
            emitters.emplace(table.id, *found);
    return emitters;
}

} // namespace

std::unique_ptr<FeedbackElement> FeedbackElement::create(std::uint32_t elementId, const FixtureModelElement& model,
                                                         int modelClass, const std::vector<HueTable>& emitterList,
                                                         const EmitterColour* colours, Pellin::Bitvector* tickingSet)
{
    const std::uint16_t f = model.flags;
    const auto first = model.parameters.begin();
    const bool t = first != model.parameters.end() && first->first == 0 && first->second.type != 0;
    const bool hueTables = (f & HueTableElement) != 0;
    // Without a dimmer of its own the element's colour reaches the plan
    // already dimmed by the intensity, as its channels put it out; the cell
    // takes it back to full before drawing it at the intensity, as it does
    // for an RGB without hue tables, so the intensity is not drawn twice.
    const bool virtualIntensity = t && first->second.isVirtual;
    const bool unmixed = !hueTables && (f & 5) != 1;
    Emitters emitters = emittersOf(f, emitterList, colours);
    // The first update reads every function, the emitters among them.
    const std::uint32_t emitterBit = emitters.empty() ? 0 : EmitterBit;
    switch (modelClass) {
    case FixtureModelSpec::ClassSpot:
    case FixtureModelSpec::ClassWash:
    case FixtureModelSpec::ClassMirror:
        return std::make_unique<FeedbackMoverElement>(elementId, functionMask(model, false) | emitterBit, t, unmixed,
                                                      std::move(emitters), tickingSet);
    case FixtureModelSpec::ClassDali:
    case FixtureModelSpec::ClassCorvane:
        return std::make_unique<FeedbackIcmyElement>(elementId, functionMask(model, true) | emitterBit, t, (f & 4) != 0,
                                                     std::move(emitters), true);
    default:
        return std::make_unique<FeedbackIcmyElement>(elementId, functionMask(model, false) | emitterBit,
                                                     hueTables ? virtualIntensity : t, unmixed, std::move(emitters),
                                                     modelClass != FixtureModelSpec::ClassFountain);
    }
}
