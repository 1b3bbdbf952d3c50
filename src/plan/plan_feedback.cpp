#include "plan/plan_feedback.h"

PlanFeedback::PlanFeedback(PlanFeedbackImageSet& images, QObject* parent)
    : QObject(parent), m_images(images)
{
}

PlanFeedback::~PlanFeedback() = default;
