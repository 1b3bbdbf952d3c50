#pragma once

// The class under test bound to the open project as the engine's activation
// binds it, without the engine. `activate` brings the project's usage records
// in force (activation's first edit), runs what activation does for the
// class and hooks up its share of the change handlers; `deactivate`, or the
// end of the binding, removes the handlers first (as the shell does), then
// runs what deactivation does for the class. Declared after the class under
// test and the open project, it goes before them.

#include "appengine/usage_tracker/usage_tracker.h"
#include "application/change_relays.h"
#include "archive/access.h"

#include <functional>
#include <utility>

namespace AppTest {

class ProjectBinding
{
public:
    using Activation = std::function<void(ChangeRelays&)>;

    ProjectBinding(Archive::DatabaseId db, Activation activation, std::function<void()> deactivation)
        : m_db(db)
        , m_relays(db)
        , m_activation(std::move(activation))
        , m_deactivation(std::move(deactivation))
    {
    }
    ~ProjectBinding() { deactivate(); }
    ProjectBinding(const ProjectBinding&) = delete;
    ProjectBinding& operator=(const ProjectBinding&) = delete;

    void activate()
    {
        {
            Archive::EditContext edit(m_db);
            UsageTracker::activateProject();
            edit.commit();
        }
        m_active = true;
        m_activation(m_relays);
    }
    void deactivate()
    {
        m_relays.clear();
        if (!std::exchange(m_active, false))
            return;
        m_deactivation();
    }
    bool isActive() const { return m_active; }

private:
    Archive::DatabaseId m_db;
    ChangeRelays m_relays;
    Activation m_activation;
    std::function<void()> m_deactivation;
    bool m_active = false;
};

} // namespace AppTest
