#include "plan/from_browser_fixture_painter_policy.h"

#include "appengine/services/activate_fixture_painter_event.h"
#include "appengine/services/deactivate_fixture_painter_event.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/array_change.h"
#include "model/programming/fixture.h"

#include <QCoreApplication>

#include <algorithm>

FromBrowserFixturePainterPolicy::FromBrowserFixturePainterPolicy(const FixturePainterServices* services,
                                                                 PlanCanvas* plan, VeskoStateText* texts,
                                                                 std::vector<std::uint32_t> fixtureIds)
    : FixturePainterPolicy(services, plan, texts)
    , m_fixtureIds(std::move(fixtureIds))
{
    retranslate();
}

void FromBrowserFixturePainterPolicy::finish()
{
    if (services())
        services()->modes.postEvent(new DeactivateFixturePainterEvent());
}

void FromBrowserFixturePainterPolicy::activate()
{
    if (services())
        services()->modes.postEvent(new ActivateFixturePainterEvent());
}

void FromBrowserFixturePainterPolicy::retranslate()
{
    setTitle(QCoreApplication::translate("FromBrowserFixturePainterPolicy", "Patching fixtures"));
    setTip(QCoreApplication::translate("FromBrowserFixturePainterPolicy",
                                       "Drop on the patch to set their addresses. Press Escape to cancel."));
}

bool FromBrowserFixturePainterPolicy::endsOnFixtureChanges(const Archive::ArrayChange<Fixture>& changes) const
{
    for (const auto& removed : changes.removed)
        if (removed
            && std::find(m_fixtureIds.begin(), m_fixtureIds.end(), std::uint32_t(removed->getObjectId()))
                != m_fixtureIds.end())
            return true;
    return false;
}
