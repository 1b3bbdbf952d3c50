/*
 * Holds a stack of shared layers and paints it from the first entry to the last through one
 * painter. Entries are matched by pointer, and findLayer's answer for an absent layer is the layer
 * count, which the other methods test for. Adding a layer links its invalidated signal to the
 * compositor's; removing, clearing or destroying cuts the link. Removing, clearing and moving also
 * announce the area to repaint, while adding emits nothing itself.
 */
#include "pellin_widgets/layer_compositor.h"

#include "pellin_widgets/image_layer.h"

#include <QPainter>

#include <algorithm>

LayerCompositor::LayerCompositor(QObject* parent)
    : QObject(parent)
{
}

LayerCompositor::~LayerCompositor()
{
    // Layers shared with others outlive the compositor: stop them reaching it.
    for (const LayerPtr& layer : m_layers)
        disconnect(layer.get(), nullptr, this, nullptr);
}

std::shared_ptr<ImageLayer> LayerCompositor::createImageLayer()
{
    auto layer = std::make_shared<ImageLayer>();
    addLayer(layer);
    return layer;
}

void LayerCompositor::addLayer(const LayerPtr& layer)
{
    // Refusing null here lets the loops use entries unchecked; a second entry would also connect
    // the signal twice.
    if (!layer || findLayer(layer.get()) != m_layers.size())
        return;
    m_layers.push_back(layer);
    connect(layer.get(), &CompositableLayer::invalidated, this, &LayerCompositor::invalidated);
}

std::size_t LayerCompositor::findLayer(const CompositableLayer* layer) const
{
    const auto found =
        std::find_if(m_layers.begin(), m_layers.end(), [layer](const LayerPtr& p) { return p.get() == layer; });
    return static_cast<std::size_t>(found - m_layers.begin());
}

void LayerCompositor::removeLayer(const CompositableLayer* layer)
{
    const std::size_t at = findLayer(layer);
    if (!layer || at == m_layers.size())
        return;
    // Keep the layer alive until its rectangle has been announced.
    const LayerPtr kept = m_layers[at];
    std::erase_if(m_layers, [layer](const LayerPtr& p) { return p.get() == layer; });
    disconnect(kept.get(), nullptr, this, nullptr);
    emit invalidated(kept->rect());
}

void LayerCompositor::clearLayers()
{
    // Taken before the list is emptied, as the union is null afterwards.
    const QRectF area = boundingRect();
    for (const LayerPtr& layer : m_layers)
        disconnect(layer.get(), nullptr, this, nullptr);
    m_layers.clear();
    emit invalidated(area);
}

void LayerCompositor::moveLayer(const CompositableLayer* layer, const CompositableLayer* before)
{
    const std::size_t from = findLayer(layer);
    if (from == m_layers.size())
        return;
    if (before != layer) {
        LayerPtr moving = m_layers[from];
        m_layers.erase(m_layers.begin() + std::ptrdiff_t(from));
        // Looked up after the erase, which shifts later positions down: moving A before C in A, B,
        // C leaves B, C, finds C at 1 and gives B, A, C.
        const std::size_t to = before ? findLayer(before) : m_layers.size();
        m_layers.insert(m_layers.begin() + std::ptrdiff_t(to), std::move(moving));
    }
    emit invalidated(layer->rect());
}

QRectF LayerCompositor::boundingRect() const
{
    QRectF area;
    for (const LayerPtr& layer : m_layers)
        area = area.united(layer->getStoredRect());
    return area;
}

void LayerCompositor::paint(QPainter& painter, const QRectF& exposed)
{
    painter.save();
    for (const LayerPtr& layer : m_layers) {
        if (!layer->isVisible() || layer->getOpacity() == 0.0)
            continue;
        const QRectF stored = layer->getStoredRect();
        // An empty stored rectangle intersects nothing, so such a layer is skipped too.
        if (!exposed.intersects(stored))
            continue;
        // Replacing the clip keeps the previous layer's rectangle from narrowing this one;
        // restore() brings back the caller's clip.
        painter.setClipRect(exposed.intersected(stored), Qt::ReplaceClip);
        painter.setOpacity(layer->getOpacity());
        painter.setCompositionMode(QPainter::CompositionMode(layer->getCompositionMode()));
        layer->paint(painter);
    }
    painter.restore();
}
