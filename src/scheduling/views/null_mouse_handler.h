#pragma once

// The mouse handler of a read-only schedule view: hover and selection work,
// finished gestures change nothing.

#include "scheduling/views/mouse_handler.h"

namespace Scheduling {

class NullMouseHandler : public MouseHandler
{
protected:
    void createRange(const QDateTime&, const QDateTime&) override {}
    void moveInstance(const EventInstance&, const QDateTime&) override {}
    void setInstanceStart(const EventInstance&, const QDateTime&, Views::Item*) override {}
    void setInstanceEnd(const EventInstance&, const QDateTime&, Views::Item*) override {}
};

} // namespace Scheduling
