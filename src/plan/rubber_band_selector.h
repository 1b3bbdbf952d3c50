#pragma once

// What a rubber band on the plan selects: fixture instances in the normal
// editing contexts, the elements of the editable fixtures while a static or
// dynamic scene is edited, nothing while a timeline is edited. The
// selection follows the band as it moves: objects entering it are selected,
// objects leaving it deselected; with Ctrl the band adds to the selection
// that was there when it began. Spaces are never touched.

#include "plan/fixture_instance_selection_interface.h"
#include "plan/rubber_band_context_data.h"
#include "plan/static_scene_fixture_selection_interface.h"

#include <QObject>
#include <QPointF>

#include <cstdint>
#include <memory>

class SceneEditor;
class VeskoPlanItemProvider;
class VeskoSelectionManager;

class RubberBandSelector : public QObject
{
    Q_OBJECT

public:
    // Phases of a band report.
    enum Phase : int { Moved = 0, Released = 1, Cancelled = 2 };

    RubberBandSelector(VeskoSelectionManager& selection, SceneEditor* sceneEditor, const VeskoPlanItemProvider& items);
    ~RubberBandSelector() override;

    void rubberBandChanged(const QPointF& start, const QPointF& end, int modifiers, int phase);
    // The band ended: its sets are dropped.
    void reset();
    void objectRemoved(std::uint32_t arrayId, std::uint32_t objectId);
    // The scene editor's scene changed (-1: editing ended).
    void currentSceneChanged();
    // The band in use; null while a timeline is edited.
    const RubberBandContextData* currentBand() const { return m_current; }

private:
    void choose(RubberBandContextData* band);

    VeskoSelectionManager& m_selection;
    SceneEditor* m_sceneEditor;
    FixtureInstanceSelectionInterface m_instanceKind;
    StaticSceneFixtureSelectionInterface m_elementKind;
    std::unique_ptr<RubberBandContextData> m_instanceBand;
    std::unique_ptr<RubberBandContextData> m_elementBand;
    RubberBandContextData* m_current = nullptr;
    bool m_additive = false;
};
