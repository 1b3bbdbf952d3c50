#pragma once

// The plan mode that puts scenes on the plan: a scene type chosen on the
// scene library's type buttons (by click, or by a drag that ends on the
// canvas) is placed by clicks; a scene item dragged on the plan is moved
// within its own space (into its sub-spaces too), or copied with Alt. Its
// title and tip are what the "ScenePainter" mode shows.

#include "appengine/services/vesko_state_text.h"
#include "plan/item_painter.h"
#include "plan/plan_edit_services.h"

#include <cstdint>
#include <memory>
#include <optional>

class VeskoPlanSceneItem;
class VeskoContextManager;

class ScenePainter : public ItemPainter
{
    Q_OBJECT

public:
    static constexpr std::uint8_t NoType = 255;
    ScenePainter(const PlanEditServices& services, VeskoContextManager& contexts, GeometryCache& geometry,
                 QObject* parent = nullptr);
    ~ScenePainter() override;

    // Builds the preview for the plan; the painter paints nothing before.
    void attachPlan(PlanCanvas& canvas);
    // Takes the preview away before the plan goes.
    void detachPlan();

    // Texts follow the language in use.
    void retranslate();
    VeskoStateText& stateText() { return m_stateText; }

    std::uint8_t sceneType() const { return m_sceneType; }
    // A type button's click; 255 leaves the mode.
    void setSceneType(std::uint8_t type);
    // A type button's drag: the mode runs while the drag does; a drag that
    // ended quickly counts as a click and leaves the mode running.
    void startDrag(std::uint8_t type, QObject* source);
    // The plan starts dragging a scene item.
    void startMoving(std::uint32_t sceneId, const QPointF& planPoint, Qt::KeyboardModifiers modifiers);
    int movingScene() const { return m_movingScene; }
    // A location given in the moving scene's own space.
    SpaceLocation relocateToSceneSpace(const SpaceLocation& location);

    const VeskoPlanSceneItem* preview() const { return m_preview.get(); }

signals:
    void sceneTypeChanged(std::uint8_t type);

protected:
    void finishMoving() override;
    bool canDrop() override;
    void setSpaceColour(QRgb colour) override;
    void createAt(const SpaceLocation& location, bool singleShot) override;
    void copyTo(const SpaceLocation& location) override;
    void moveTo(const SpaceLocation& location) override;
    void deactivate() override;

private:
    void updateTitle();
    void showPreview(bool shown);
    // For a point outside every space: the nearest space's edge when the
    // user agrees, none when there is no space or the user declines.
    std::optional<SpaceLocation> nearestSpaceFor(const SpaceLocation& outside);

    PlanEditServices m_services;
    VeskoContextManager& m_contexts;
    VeskoStateText m_stateText;
    std::uint8_t m_sceneType = NoType;
    int m_movingScene = -1;
    int m_movingSceneSpace = -1;
    std::unique_ptr<VeskoPlanSceneItem> m_preview;
};
