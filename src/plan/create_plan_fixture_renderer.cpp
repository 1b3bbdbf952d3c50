// The factory declared with PlanFixtureRenderer, kept beside the kinds it
// makes so that the base class and the item do not depend on them.

#include "plan/plan_fixture_renderer.h"

#include "model/programming/fixture_model_spec.h"
#include "plan/composite_plan_fixture.h"
#include "plan/simple_plan_fixture.h"
#include "plan/vesko_plan_fixture.h"

std::unique_ptr<PlanFixtureRenderer> createPlanFixtureRenderer(const FixtureModelSpec& model, PlanFeedback* feedback,
                                                               PlanFixture* item)
{
    using Spec = FixtureModelSpec;
    const int modelClass = model.modelClass;
    if (modelClass >= Spec::ClassConventional && modelClass <= Spec::ClassLed && model.geometry.size() >= 2)
        return std::make_unique<CompositePlanFixture<VeskoPlanFixture>>(feedback, item);
    if (modelClass >= Spec::ClassConventional && modelClass <= Spec::ClassCorvane)
        return std::make_unique<SimplePlanFixture<VeskoPlanFixture>>(feedback, item);
    return nullptr;
}
