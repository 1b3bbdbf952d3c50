#pragma once

// The stack of background layers the plan scene paints beneath its items, in
// painting order (the last on top). Every layer's invalidated signal reaches the
// compositor's own, so the scene repaints just the area that changed.

#include <QObject>
#include <QRectF>

#include <memory>
#include <vector>

class CompositableLayer;
class ImageLayer;
class QPainter;

class LayerCompositor : public QObject
{
    Q_OBJECT

public:
    using LayerPtr = std::shared_ptr<CompositableLayer>;

    explicit LayerCompositor(QObject* parent = nullptr);
    ~LayerCompositor() override;

    // A new image layer on top, connected to the compositor.
    std::shared_ptr<ImageLayer> createImageLayer();
    // Puts a layer on top and connects it; a layer already held is left alone.
    void addLayer(const LayerPtr& layer);

    const std::vector<LayerPtr>& getLayers() const { return m_layers; }
    // The position of the layer, or the number of layers when absent.
    std::size_t findLayer(const CompositableLayer* layer) const;
    // Every entry of the layer; nothing (and no signal) when absent.
    void removeLayer(const CompositableLayer* layer);
    // One invalidated signal over all former layers.
    void clearLayers();
    // Just before `before`, or on top when it is null or absent.
    void moveLayer(const CompositableLayer* layer, const CompositableLayer* before);
    // The union of the layers' stored rectangles; null for no layers.
    QRectF boundingRect() const;

    // Visible, non-transparent layers meeting the exposed area, each clipped to
    // its own rectangle.
    void paint(QPainter& painter, const QRectF& exposed);

signals:
    void invalidated(const QRectF& rect);

private:
    std::vector<LayerPtr> m_layers;
};
