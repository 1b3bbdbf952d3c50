#pragma once

// The plan on which a canvas helper measures and crops the one background
// picture its property model holds, one scene unit per picture pixel. In
// scale mode a press draws a reference line and its two handles move its
// ends; in clip mode a press draws a crop rectangle and its edges are
// dragged. Every gesture is written into the property model; the scene
// draws from the model's notifications and keeps no value of its own.
// Escape undoes the gesture under way.

#include "pellin_widgets/plan/plan_scene.h"

#include <QLineF>
#include <QPointF>
#include <QRect>

#include <memory>
#include <optional>

class BackgroundElementClipItem;
class BackgroundElementPropertyModel;
class BackgroundElementScaleItem;
class ImageLayer;
class LayerCompositor;

class EditBackgroundElementScene : public PlanScene
{
    Q_OBJECT

public:
    enum Mode : int { ScaleMode = 0, ClipMode = 1 };
    enum ToolState : int {
        DrawScaleLine = 128,
        DragScaleLineStart = 129,
        DragScaleLineEnd = 130,
        DrawClipRect = 131,
        DragClipEdges = 132,
    };
    // Crop edges under the pointer: 1 top, 2 left, 4 bottom, 8 right.
    enum Edge : int { Top = 1, Left = 2, Bottom = 4, Right = 8 };

    explicit EditBackgroundElementScene(BackgroundElementPropertyModel& properties, QObject* parent = nullptr);
    ~EditBackgroundElementScene() override;

    int mode() const { return m_mode; }
    void setMode(int mode);
    int hoverEdges() const { return m_hoverEdges; }
    BackgroundElementScaleItem* scaleItem() const { return m_scaleItem; }
    BackgroundElementClipItem* clipItem() const { return m_clipItem; }
    const std::shared_ptr<ImageLayer>& imageLayer() const { return m_image; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressed(QGraphicsSceneMouseEvent* event, int clickCount) override;
    void mouseMoved(QGraphicsSceneMouseEvent* event) override;
    void mouseReleased(QGraphicsSceneMouseEvent* event) override;
    void interactionStateChanged(int oldState, int newState) override;

private:
    void onValueChanged(unsigned id, const QVariant& value);
    void updateScaleItemVisibility();
    void updateCursor();
    QPointF clamped(const QPointF& point) const;
    void pressInScaleMode(QGraphicsSceneMouseEvent* event);
    void setCropFrom(const QPointF& anchor, const QPointF& point);
    void dragEdges(const QPointF& point);
    void hoverTest(const QPointF& point, double tolerance);
    QRect clip() const;

    BackgroundElementPropertyModel& m_properties;
    int m_mode = ScaleMode;
    std::optional<QPointF> m_savedHandle;
    std::optional<QLineF> m_savedLine;
    std::optional<QRect> m_savedClip;
    std::optional<QPointF> m_cropAnchor;
    int m_hoverEdges = 0;
    std::shared_ptr<LayerCompositor> m_compositor;
    std::shared_ptr<ImageLayer> m_image;
    BackgroundElementScaleItem* m_scaleItem = nullptr;
    BackgroundElementClipItem* m_clipItem = nullptr;
};
