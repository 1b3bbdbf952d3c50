#pragma once

// The plan on which the canvas helper arranges background pictures: the
// canvas outline, the pictures (layers of the background element model's
// compositor), red frames around the selected ones, click and Control-click
// selection, and drags that preview while the button is held and become one
// undo step on release. It holds no items: the pictures are layers and the
// frames are painted in the foreground. It knows the model that owns it only
// as its `BackgroundElementArrangement`.

#include "models/background_element_arrangement.h"
#include "pellin_widgets/plan/plan_scene.h"

#include <QSizeF>

#include <cstdint>
#include <optional>
#include <utility>

class ArrangeBackgroundElementScene : public PlanScene
{
    Q_OBJECT

public:
    explicit ArrangeBackgroundElementScene(BackgroundElementArrangement& model, QObject* parent = nullptr);

    // Two canvas widths and heights of free space surround the canvas.
    void setCanvasSize(const QSize& size);
    QSizeF canvasSize() const { return m_canvasSize; }

protected:
    void drawForeground(QPainter* painter, const QRectF& exposed) override;
    void keyPressEvent(QKeyEvent* event) override;

    void mousePressed(QGraphicsSceneMouseEvent* event, int clickCount) override;
    void mouseReleased(QGraphicsSceneMouseEvent* event) override;
    QRectF movingItemsBounds() override;
    bool previewMove(const QPointF& delta, Qt::KeyboardModifiers modifiers) override;
    bool applyMove(const QPointF& offset, int sequence, bool final) override;
    void moveFinished() override;
    // The drag limits are the scene rectangle, and arrow keys, duplication,
    // deletion and the context menu do nothing: the framework's defaults.

private:
    BackgroundElementArrangement& m_model;
    QSizeF m_canvasSize{-1, -1};
    // Applied on release unless a drag starts first: (id, selection flags).
    std::optional<std::pair<std::int64_t, int>> m_pendingSelection;
};
