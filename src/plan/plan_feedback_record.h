#pragma once

// What a fixture cell shows of its element's live output: the colour taken
// at the renderer's last look.

#include "plan/feedback_element.h"

#include <QColor>

struct PlanFeedbackRecord
{
    QColor displayColour = Qt::black;

    void fill(const FeedbackElement& element) { displayColour = QColor::fromRgba(element.colour()); }
};
