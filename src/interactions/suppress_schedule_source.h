#pragma once

// Publishes whether the schedule is suppressed (the Suppress Schedule kind,
// keyed project-wide on controller 0). The schedule engine updates it when
// suppression changes.

#include "interactions/cached_value_interaction_source.h"

class SuppressScheduleSource : public CachedValueInteractionSource<bool>
{
public:
    SuppressScheduleSource();

protected:
    void describe(bool suppressed, QStringList& messages) override;
    InteractionValue toValue(bool suppressed) const override { return InteractionValue::onOff(suppressed); }
};
