#include "plan/plan_feedback.h"

#include "archive/change_signals.h"

PlanFeedback::PlanFeedback(PlanFeedbackImageSet& images, QObject* parent)
    : QObject(parent), m_images(images)
{
}

PlanFeedback::~PlanFeedback() = default;

void PlanFeedback::onFixtureElementArrayChanged(const Archive::ArrayChangeSignal&)
{
}
