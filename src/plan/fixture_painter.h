#pragma once

// The plan mode that places fixtures: its placement policy and the texts of
// its panel. The patch lists read which output types the policy can patch to.

#include "appengine/services/vesko_state_text.h"
#include "models/patchable_output_types.h"

#include <QObject>

#include <memory>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Fixture;
class FixtureInstance;
class FixtureModel;
class FixturePlacementPolicy;

class FixturePainter : public QObject, public PatchableOutputTypes
{
    Q_OBJECT

public:
    explicit FixturePainter(QObject* parent = nullptr);
    ~FixturePainter() override;

    // Texts follow the language in use.
    void retranslate();

    // The title and tip of the "FixturePainter" and "MoveFixtures" modes,
    // written by the placement policy that runs.
    VeskoStateText& stateText() { return m_stateText; }

    // Null: no policy. Announced by policyChanged.
    void setPlacementPolicy(std::shared_ptr<const FixturePlacementPolicy> policy);
    const std::shared_ptr<const FixturePlacementPolicy>& placementPolicy() const { return m_policy; }

    bool hasPlacementPolicy() const override { return m_policy != nullptr; }
    bool acceptsOutputType(std::uint16_t type) const override;
    QMetaObject::Connection onPolicyChanged(QObject* context, std::function<void()> changed) override;

    // Follow the open project's edits.
    void onFixtureArrayChanged(const Archive::ArrayChange<Fixture>& changes);
    void onFixtureInstanceArrayChanged(const Archive::ArrayChange<FixtureInstance>& changes);
    void onFixtureModelArrayChanged(const Archive::ArrayChange<FixtureModel>& changes);

signals:
    void policyChanged();

private:
    std::shared_ptr<const FixturePlacementPolicy> m_policy;
    VeskoStateText m_stateText;
};
