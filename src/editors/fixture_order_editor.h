#pragma once

// The plan mode that sets the order of fixtures by drawing through them.
// Until its drawing exists it shows the stored orders and announces nothing.

#include "appengine/services/vesko_state_text.h"
#include "pellin_core/id_set.h"

#include <QObject>

#include <cstdint>
#include <vector>

class FixtureOrderEditor : public QObject
{
    Q_OBJECT

public:
    explicit FixtureOrderEditor(QObject* parent = nullptr);
    ~FixtureOrderEditor() override;

    // Texts follow the language in use.
    void retranslate();

    // The order the editor shows for the fixture; -1 for none.
    std::int32_t order(std::uint32_t fixtureId) const;

    // Editing the order of the fixtures placed in the space and the spaces
    // below it starts (the scope is taken now) or ends.
    void activate(std::uint32_t spaceId);
    void deactivate();
    bool isActive() const { return m_active; }

    // The fixtures being ordered (2000 bits) and their instances (4000 bits).
    const Pellin::Bitvector& fixturesInScope() const { return m_fixtures; }
    const Pellin::Bitvector& instancesInScope() const { return m_instances; }
    // The step numbers of the fixtures in scope, ascending, with -1 before a
    // number that is not one more than the one before (the first is compared
    // with 0); step 0 (no order) is not listed.
    std::vector<std::int32_t> stepList() const;
    // The fixtures in scope on the step (2000 bits).
    Pellin::Bitvector fixturesOnStep(std::uint32_t step) const;

    // The title and tip of the "EditFixtureOrder" mode, set when editing starts.
    VeskoStateText& stateText() { return m_stateText; }

signals:
    // The fixtures whose shown order changed.
    void orderChanged(const Pellin::Bitvector& fixtures);

private:
    VeskoStateText m_stateText;
    bool m_active = false;
    Pellin::Bitvector m_fixtures{2000};
    Pellin::Bitvector m_instances{4000};
};
