#pragma once

// One mode of the fixture painter: it holds the mode's preview items,
// decides what a drop at the pointer would do, writes the mode's texts and
// pushes the undo commands. The painter owns at most one policy; each way of
// starting a mode installs one kind. This base keeps the preview position,
// the instance under the pointer and the space a drop would go into, and
// tints the previews with that space's colour.

#include "appengine/services/undo_framework.h"
#include "model/core/fixture_model_key.h"
#include "plan/fixture_painter_services.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Fixture;
class FixtureInstance;
class FixtureModel;
class GeometryCache;
class PlanCanvas;
class PlanFixture;
class PlanToolTip;
class QGraphicsItem;
class VeskoStateText;

class FixturePainterPolicy
{
public:
    struct PreviewItem
    {
        std::unique_ptr<PlanFixture> item;
        QPointF offset;
    };

    // The application's services, the plan the previews go on and the texts
    // of the running mode, each outliving the policy. Any may be null (the
    // patch lists' tests): a policy then previews, writes or pushes nothing.
    FixturePainterPolicy(const FixturePainterServices* services, PlanCanvas* plan, VeskoStateText* texts);
    virtual ~FixturePainterPolicy();
    FixturePainterPolicy(const FixturePainterPolicy&) = delete;
    FixturePainterPolicy& operator=(const FixturePainterPolicy&) = delete;

    // Re-derives what a drop would do after the hovered instance, the
    // target space or a modifier changed.
    virtual void updateDropKind() = 0;
    // 0 no drop, 1 copy, 2 move (Qt's drop actions).
    virtual int dropAction() const = 0;
    virtual void commit(const QPointF& planPoint) = 0;
    // Why a drop at the current point places nothing, in words for the
    // user; empty where the drop needs no word (a policy that only moves).
    virtual QString refusedDropText() const { return {}; }
    // What the last commit did that the user must be told beyond what the
    // plan shows (a fixture now standing at a further place), once; empty
    // for nothing.
    QString takePlacedText() { return std::exchange(m_placedText, QString()); }
    // Posts the event that leaves the policy's mode.
    virtual void finish() = 0;
    virtual const FixtureModelKey* fixtureModelKey() const { return nullptr; }
    virtual const std::vector<std::uint32_t>* fixtureIds() const { return nullptr; }
    // Whether the dragged fixtures fit universes of that kind (one bit).
    virtual bool canPatchTo(std::uint16_t) const { return false; }
    virtual void createPreviewItems() = 0;
    // Posts the event that enters the policy's mode.
    virtual void activate() = 0;
    virtual void retranslate() {}
    // The space whose colour the previews take whatever the pointer is over.
    virtual int fixedSpace() const { return -1; }
    // The preview position for the pointer; sets the hovered instance, the
    // target space and the previews' visibility.
    virtual QPointF mapToPlan(const QPointF& planPoint, Qt::KeyboardModifiers modifiers) = 0;
    virtual bool acceptsInstance(int) const { return false; }
    virtual bool endsOnFixtureChanges(const Archive::ArrayChange<Fixture>&) const { return false; }
    virtual bool endsOnInstanceChanges(const Archive::ArrayChange<FixtureInstance>&) const { return false; }
    virtual bool endsOnModelChanges(const Archive::ArrayChange<FixtureModel>&) const { return false; }
    virtual void visibilityChanged(bool) {}

    void start();
    void trackMouse(const QPointF& planPoint, Qt::KeyboardModifiers modifiers);
    void setPreviewVisible(bool visible);
    bool isPreviewItem(const QGraphicsItem* item) const;

    const QPointF& position() const { return m_position; }
    int hoveredInstance() const { return m_hoveredInstance; }
    int targetSpace() const { return m_targetSpace; }
    const std::vector<PreviewItem>& previewItems() const { return m_previewItems; }
    // The note of the last refused drop on the plan; null before the first.
    // Shown until the pointer goes to another space or fixture.
    const PlanToolTip* refusalNote() const { return m_refusal.get(); }

    // Whether the fixtures of the model fit universes of the kind: class 11
    // fits only kind 1024, class 9 only 512, any other every kind but those
    // and 0. A key the project holds no model of fits nothing.
    static bool canPatchModel(const FixtureModelKey& key, std::uint16_t universeKind);
    // Every fixture's model fits; an empty list fits.
    static bool canPatchFixtures(const std::vector<std::uint32_t>& fixtures, std::uint16_t universeKind);
    // The plan point in the space, each coordinate rounded half away from zero.
    static QPoint roundedLocal(const QPointF& local);

    // Lookups that read absent objects as none (-1, an invalid key, empty).
    static int fixtureOfInstance(int instanceId);
    static int spaceOfInstance(int instanceId);
    static std::uint32_t modelOfFixture(std::uint32_t fixtureId);
    static FixtureModelKey keyOfFixture(std::uint32_t fixtureId);
    static FixtureModelKey keyOfModel(std::uint32_t modelId);
    static QString modelName(const FixtureModelKey& key);

protected:
    PlanFixture& addPreviewItem();
    // The previews made so far go on the plan; start() calls it after
    // createPreviewItems, so that making thousands of them moves nothing
    // already on the plan.
    void showPreviewItemsOnPlan();
    void setPreviewModel(PlanFixture& item, const FixtureModelKey& key);
    void setPreviewGeometry(PlanFixture& item, const FixtureInstance& instance);
    // The instance's model at the instance's size, shape and rotation.
    void setPreviewInstance(PlanFixture& item, const FixtureModel* model, const FixtureInstance& instance);
    void updatePreviewColours();
    void setHoveredInstance(int id);
    void setTargetSpace(int id);
    void setTargetSpaceQuietly(int id) { m_targetSpace = id; }
    std::vector<PreviewItem>& previewItemsToMove() { return m_previewItems; }
    // The instance under the point when the policy takes it: the preview
    // snaps onto its origin.
    std::optional<QPointF> hitInstance(const QPointF& planPoint);

    // The plan's common steps.
    QPointF snapPoint(const QPointF& planPoint, Qt::KeyboardModifiers modifiers) const;
    bool inSceneRect(const QPointF& planPoint) const;
    int spaceAt(const QPointF& planPoint) const;
    bool insideSpace(const QPointF& planPoint, int spaceId) const;
    // The same test for many points: the space's outline is read once.
    std::function<bool(const QPointF&)> insideSpaceTest(int spaceId) const;
    // The plan point as the integer position in the space that the creating
    // commands take.
    QPoint localPosition(const QPointF& planPoint, int spaceId) const;
    // Pushes the command; true when it was committed.
    template <class Command>
    bool push(std::unique_ptr<Command>& command);

    const FixturePainterServices* services() const { return m_services; }
    PlanCanvas* plan() const { return m_plan; }
    // The plan's space transforms; null without them.
    GeometryCache* geometry() const;
    // The fixture now under the pointer is the hovered one (after a drop
    // replaced what was there).
    void setHoveredFixture(int fixtureId) const;
    void setTitle(const QString& text) const;
    // The pointer's tip, which drops any keys' tip; the keys' tip after it.
    void setTip(const QString& text) const;
    void setKeyTip(const QString& text) const;
    // A drop the mode refuses says why where it landed: in a note on the
    // plan at the point (`note`, a few short lines that fit a small plan)
    // and in full in the mode's tip (until the mode writes its tip again).
    void refuseAt(const QPointF& planPoint, const QString& reason, const QString& note);
    void setPlacedText(const QString& text) { m_placedText = text; }

private:
    void hideRefusal();
    void applyPreviewVisible(bool visible);

    const FixturePainterServices* m_services;
    PlanCanvas* m_plan;
    VeskoStateText* m_texts;
    QPointF m_position;
    std::vector<PreviewItem> m_previewItems;
    int m_hoveredInstance = -1;
    int m_targetSpace = -1;
    std::unique_ptr<PlanToolTip> m_refusal;
    QString m_placedText;
    // The tint the previews have; none before the first.
    std::optional<std::uint32_t> m_tint;
};

template <class Command>
bool FixturePainterPolicy::push(std::unique_ptr<Command>& command)
{
    return m_services && m_services->undo.push(command);
}
