/*
 * Routes band reports to one of two contexts, one for fixture instances and one for scene
 * elements, or to none. The scene being edited decides which is in use, and changing it resets the
 * context left behind. A report is handled between a lock and an unlock of the shared selection:
 * Cancelled restores, Released only drops the additive flag, and other phases move the band.
 */
#include "plan/rubber_band_selector.h"

#include "appengine/services/vesko_selection_manager.h"
#include "editors/scene_editor.h"

// The bands keep references to the kind members, which are declared before them and so are built
// first and destroyed last.
RubberBandSelector::RubberBandSelector(VeskoSelectionManager& selection, SceneEditor* sceneEditor,
                                       const VeskoPlanItemProvider& items)
    : m_selection(selection)
    , m_sceneEditor(sceneEditor)
    , m_elementKind(sceneEditor)
    , m_instanceBand(std::make_unique<RubberBandContextData>(selection, m_instanceKind, items))
    , m_elementBand(std::make_unique<RubberBandContextData>(selection, m_elementKind, items))
{
    if (m_sceneEditor)
        connect(m_sceneEditor, &SceneEditor::currentSceneChanged, this, &RubberBandSelector::currentSceneChanged);
    // The signal reports only later changes, so the first choice is made here; without a scene
    // editor it is the instance band.
    currentSceneChanged();
}

RubberBandSelector::~RubberBandSelector() = default;

void RubberBandSelector::choose(RubberBandContextData* band)
{
    // Runs even when the same band is chosen again, so a scene change in the middle of a band
    // resets it.
    if (m_current)
        m_current->reset();
    m_current = band;
}

void RubberBandSelector::currentSceneChanged()
{
    const bool editing = m_sceneEditor && m_sceneEditor->currentSceneId() != -1 && m_sceneEditor->currentSceneType() != 255;
    if (!editing) {
        choose(m_instanceBand.get());
        return;
    }
    const std::uint8_t type = m_sceneEditor->currentSceneType();
    choose(type == 0 || type == 1 ? m_elementBand.get() : nullptr);
}

void RubberBandSelector::rubberBandChanged(const QPointF& start, const QPointF& end, int modifiers, int phase)
{
    m_selection.lock();
    if (phase == Cancelled) {
        if (m_current)
            m_current->restore();
        m_additive = false;
    } else if (phase == Released) {
        m_additive = false;
    } else {
        m_additive = (modifiers & Qt::ControlModifier) != 0;
        if (m_current) {
            if (!m_current->started() && !m_additive) {
                // A new band without Ctrl starts from nothing selected on the
                // plan, whatever it covers; the active space's selection stays.
                m_selection.clearSelection(VeskoSelectionManager::FixtureInstances);
                m_selection.clearSelection(VeskoSelectionManager::Stations);
                m_selection.clearSelection(VeskoSelectionManager::Scenes);
            }
            m_current->moved(start, end, m_additive);
        }
    }
    m_selection.unlock();
}

void RubberBandSelector::reset()
{
    if (m_current)
        m_current->reset();
}

void RubberBandSelector::objectRemoved(std::uint32_t arrayId, std::uint32_t objectId)
{
    // The band not in use needs no notice, because choose() reset it when it was left.
    if (m_current && m_current->kind().arrayId() == arrayId)
        m_current->objectRemoved(objectId);
}
