#pragma once

// The live feedback drawn over fixtures on the plan (their output colours),
// refreshed on a timer while a project is open.

#include "plan/plan_feedback_image_set.h"

#include <QObject>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class PlanFeedback : public QObject
{
    Q_OBJECT

public:
    explicit PlanFeedback(PlanFeedbackImageSet& images, QObject* parent = nullptr);
    ~PlanFeedback() override;

    // Follow the open project's edits.
    void onFixtureElementArrayChanged(const Archive::ArrayChangeSignal& signal);

private:
    PlanFeedbackImageSet& m_images;
};
