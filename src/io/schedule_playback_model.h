#pragma once

// The schedule engine's own schedule model: tag sets are those the tag
// engine has loaded, and tag events whose tag no loaded set lists are left
// out. Lives inside the schedule engine on the engine thread, with no
// QObject parent; it is repopulated by the engine, never fed changes.

#include "io/vesko_scheduling_model.h"

class AbstractTagEngine;

class SchedulePlaybackModel : public VeskoSchedulingModel
{
public:
    SchedulePlaybackModel(AstronomicalEventCalculator& calculator, const AbstractTagEngine& tags);

    std::int32_t tagSetOfTag(std::uint32_t tagId) const override;

protected:
    bool acceptsEvent(const Scheduling::Event& event) const override;

private:
    const AbstractTagEngine* m_tags;
};
