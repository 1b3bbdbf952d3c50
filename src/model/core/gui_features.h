#pragma once

// The per-project switches of the editor's optional features: each feature is
// always offered, never offered, or offered automatically when the project
// needs it. Project singleton: object 2 of object array 0.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <cstdint>
#include <map>

// Feature ids 0 to 51; GuiFeatures describes what each one is.
using GuiFeature = std::int32_t;

class GuiFeatures : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(100)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId SingletonId = 2;

    enum State : std::int32_t {
        Disabled = 0,
        Auto = 1,
        Enabled = 2,
    };

    static constexpr int FeatureCount = 52;
    // The stream stores the entry count, the ids and the states in one byte each.
    static constexpr std::size_t MaxEntries = 255;

    // Every feature with its default state.
    GuiFeatures();

    // Whether a feature may hold Auto: false for those whose default is Disabled or Enabled.
    static bool allowsAuto(GuiFeature feature);
    static State getDefaultState(GuiFeature feature);

    // The stored state, Disabled for an id not held.
    State getState(GuiFeature feature) const;
    // Replaces the state of a feature already held; other ids and states
    // outside Disabled..Enabled are ignored. Auto is stored as Disabled for a
    // feature that has no Auto state.
    void setState(GuiFeature feature, State state);

    const std::map<GuiFeature, State>& getStates() const { return m_states; }

    void load(Archive::InStream& in) override;
    // Throws when the map holds more entries than the stream can count (never
    // the case for maps built through this class).
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    bool operator==(const GuiFeatures& other) const { return m_states == other.m_states; }
    bool operator!=(const GuiFeatures& other) const { return !(*this == other); }

private:
    std::map<GuiFeature, State> m_states;
};
