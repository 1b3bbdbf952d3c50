#pragma once

// Narrows a scene list to the scenes recorded against some spaces, and can
// hide the Off scene. No space chosen, or only spaces without scenes, means
// every scene.

#include "pellin_core/id_set.h"

#include <QSortFilterProxyModel>

#include <cstdint>

class SceneFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    static constexpr std::size_t SceneCapacity = 500;
    static constexpr std::size_t SpaceCapacity = 30;

    explicit SceneFilterModel(QObject* parent = nullptr);
    ~SceneFilterModel() override;

    // The scenes of one space; -1 lifts the restriction.
    void setFilterKey(int spaceId);
    // The scenes of several spaces (re-filters even when nothing changed).
    void setFilterSpaces(const Pellin::Bitvector& spaces);
    void setIncludeOffScene(bool include);

    const Pellin::Bitvector& sceneMask() const { return m_scenes; }
    bool includesOffScene() const { return m_includeOff; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    Pellin::Bitvector m_scenes{SceneCapacity};
    bool m_includeOff = true;
};
