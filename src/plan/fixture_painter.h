#pragma once

// The service that runs every mode in which fixtures are placed on the plan,
// dragged to the patch or moved on the plan. It knows nothing of what a mode
// does: it owns at most one placement policy, which previews, decides, writes
// the mode's texts and pushes the undo commands; each way of starting a mode
// installs one. It is the plan's active tool while fixtures are placed with
// the pointer; the plan forwards it the drag events; the patch lists ask
// which universe kinds the dragged fixtures fit.

#include "appengine/services/vesko_state_text.h"
#include "model/core/fixture_model_key.h"
#include "models/patchable_output_types.h"
#include "plan/fixture_painter_services.h"
#include "plan/plan_key_cursor.h"
#include "plan/plan_tool.h"

#include <QObject>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Fixture;
class FixtureInstance;
class FixtureModel;
class FixturePainterPolicy;
class PlanCanvas;
class QGraphicsItem;
class QGraphicsSceneMouseEvent;
class QMimeData;

class FixturePainter : public QObject, public PatchableOutputTypes, public PlanTool
{
    Q_OBJECT

public:
    explicit FixturePainter(QObject* parent = nullptr);
    ~FixturePainter() override;

    // The application's services and the plan the policies preview on,
    // both outliving the painter; the painter follows the "FixturePainter"
    // mode's exit from then on. Unattached, no mode starts from the
    // selection and the policies preview and push nothing.
    void attach(const FixturePainterServices& services, PlanCanvas& plan);

    // Texts follow the language in use.
    void retranslate();

    // The title and tip of the "FixturePainter" and "MoveFixtures" modes,
    // written by the placement policy that runs.
    VeskoStateText& stateText() { return m_stateText; }

    // Starting a mode; each replaces the running policy.
    void startPlacingModel(const FixtureModelKey& key);
    void dragModel(const FixtureModelKey& key, QObject* source);
    void dragFixture(std::uint32_t fixtureId, QObject* source);
    // One patch entry dragged from the patch view: its fixture is what
    // other views take, the view itself moves or copies the entry.
    void dragPatchRecord(std::uint32_t entryKey, std::uint32_t fixtureId, int grabOffset, QObject* source);
    void dragSelectedFixtures(QObject* source);
    // These fixtures together, as the selection is dragged (a list that
    // shows only some of the selection drags those it shows).
    void dragFixtures(std::vector<std::uint32_t> fixtureIds, QObject* source);
    void dragSelectedInstances(const QPointF& origin, QObject* source);
    void startCloning(std::uint32_t instanceId);
    // Installs the policy as the starts do; null ends the running one.
    void install(std::unique_ptr<FixturePainterPolicy> policy);
    FixturePainterPolicy* policy() const { return m_policy.get(); }

    // Forwards while a mode runs; nothing, null, 0 or false without one.
    void trackMouse(const QPointF& planPoint, Qt::KeyboardModifiers modifiers);
    int dropAction() const;
    void commit();
    // A drop on the plan that places nothing: the policy's reason is told
    // once the drag has ended (not inside the drag's own loop).
    void refuseDrop();
    std::optional<QPointF> position() const;
    void setPreviewVisible(bool visible);
    bool isPreviewItem(const QGraphicsItem* item) const;
    const FixtureModelKey* fixtureModelKey() const;
    const std::vector<std::uint32_t>* fixtureIds() const;
    bool canPatchTo(std::uint16_t universeKind) const;
    // Calls the policy's finish and removes it.
    void endPolicy();

    // PlanTool, while fixtures are placed: it takes the left press, the
    // moves without a button (the preview follows) and the left release
    // (the preview is placed there). A move with a button held is the
    // plan's: dragged far enough, it starts an array. The right press is the
    // plan's too: it leaves the painter.
    bool press(QGraphicsSceneMouseEvent* event) override;
    bool move(QGraphicsSceneMouseEvent* event) override;
    bool release(QGraphicsSceneMouseEvent* event) override;
    std::optional<QCursor> toolCursor() const override { return std::nullopt; }
    // The keyboard's way of placing: the arrows move a cursor (from where
    // the plan starts it, see PlanKeyCursor, by a few screen pixels, one with
    // Shift) that the preview follows, Return or Enter place there. Space
    // stays the plan's: held, it drags the view.
    bool key(QKeyEvent* event) override;
    // The keys chose the running mode: its preview stands at once where
    // Return would place it (the keyboard's cursor, where the plan starts
    // it until the keys or the pointer moved it), not only after the first
    // arrow.
    void showAtKeyCursor();
    void showKeyCursor() override { showAtKeyCursor(); }

    bool hasPlacementPolicy() const override { return m_policy != nullptr; }
    bool acceptsOutputType(std::uint16_t type) const override { return canPatchTo(type); }
    QMetaObject::Connection onPolicyChanged(QObject* context, std::function<void()> changed) override;

    // Follow the open project's edits: a mode whose objects went away ends.
    void onFixtureArrayChanged(const Archive::ArrayChange<Fixture>& changes);
    void onFixtureInstanceArrayChanged(const Archive::ArrayChange<FixtureInstance>& changes);
    void onFixtureModelArrayChanged(const Archive::ArrayChange<FixtureModel>& changes);

signals:
    void policyChanged();
    // A placing did something the plan does not show by itself, in words.
    void told(const QString& text);

private:
    void beginStart();
    void moveKeyCursorTo(const QPointF& planPoint);
    // Runs the drag and ends the policy it started when it is still running.
    bool runDrag(QMimeData* data, Qt::DropActions actions, QObject* source);
    // A policy ended while one of its own calls runs is removed after it.
    template <class Call>
    void call(Call&& work);
    const FixturePainterServices* services() const { return m_services ? &*m_services : nullptr; }

    std::optional<FixturePainterServices> m_services;
    PlanCanvas* m_plan = nullptr;
    std::unique_ptr<FixturePainterPolicy> m_policy;
    VeskoStateText m_stateText;
    int m_busy = 0;
    bool m_endPending = false;
    // Why the last drop placed nothing; told when its drag ends.
    QString m_refusedDrop;
    QMetaObject::Connection m_exitConnection;
    QMetaObject::Connection m_entryConnection;
    // The keys chose the mode before it was entered: the preview goes to
    // the keyboard's cursor on entry.
    bool m_showAtKeyCursorOnEntry = false;
    // Where the keys placed the preview last; none until a key or the
    // pointer moved it in the running mode.
    PlanKeyCursor m_keyCursor;
};
