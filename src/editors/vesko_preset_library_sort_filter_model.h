#pragma once

// The preset library as the scene editor's template choosers offer it: the
// kinds of template wanted (effects, static scenes, media), static scenes
// only where their space lies on one line of the space tree with the edited
// scene's and encloses the element's fixtures, and the tag filter for
// effects and media. Static scenes come after the other templates, in space
// tree order, then by space id; the others by name in natural order.

#include "programming/presets/preset_library_sort_filter_model.h"

#include <cstdint>

class VeskoPresetLibrary;

class VeskoPresetLibrarySortFilterModel : public PresetTemplates::LibrarySortFilterModel
{
    Q_OBJECT

public:
    enum Kind : int { Effects = 1, StaticScenes = 2, Media = 4 };

    // Where the fixtures of the edited element lie: none selected, in
    // different spaces, or all in one space (-1: in no space).
    class SelectionSpace
    {
    public:
        enum class State { None, Mixed, Space };
        // None.
        SelectionSpace() = default;
        static SelectionSpace none() { return {}; }
        static SelectionSpace mixed() { return SelectionSpace(State::Mixed, -1); }
        static SelectionSpace space(std::int32_t spaceId) { return SelectionSpace(State::Space, spaceId); }
        State state() const { return m_state; }
        std::int32_t spaceId() const { return m_spaceId; }
        bool operator==(const SelectionSpace& other) const
        {
            return m_state == other.m_state && (m_state != State::Space || m_spaceId == other.m_spaceId);
        }

    private:
        SelectionSpace(State state, std::int32_t spaceId) : m_state(state), m_spaceId(spaceId) {}
        State m_state = State::None;
        std::int32_t m_spaceId = -1;
    };

    // The library outlives the model; the caller sets the source model.
    explicit VeskoPresetLibrarySortFilterModel(VeskoPresetLibrary* library, QObject* parent = nullptr);
    ~VeskoPresetLibrarySortFilterModel() override;

    // Each re-filters only when the value changes.
    void setKinds(int kinds);
    void setSpaceId(std::int32_t spaceId);
    void setSelectionSpace(const SelectionSpace& space);
    int kinds() const { return m_kinds; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool acceptsScene(const QModelIndex& row) const;

    VeskoPresetLibrary* m_library;
    int m_kinds = Effects;
    std::int32_t m_spaceId = -1;
    SelectionSpace m_selectionSpace;
};
