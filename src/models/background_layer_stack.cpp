/*
 * Rebuilding sets the current layers aside, walks the ids from last to first, takes back or
 * creates a layer for each, has the caller's function fill it and stacks it below the previous
 * one; what is left aside then leaves the compositor. The static functions can do the filling: the
 * stored path is resolved against the working folder, the image is set, and the rectangle follows
 * from the size the layer then reports.
 */
#include "models/background_layer_stack.h"

#include "media/tarnel_project_resource_manager.h"
#include "model/core/background_element.h"
#include "pellin_widgets/image_layer.h"
#include "pellin_widgets/layer_compositor.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

BackgroundLayerStack::BackgroundLayerStack(std::shared_ptr<LayerCompositor> compositor)
    : m_compositor(std::move(compositor))
{
}

BackgroundLayerStack::~BackgroundLayerStack() = default;

void BackgroundLayerStack::rebuild(const std::vector<std::uint32_t>& ids, const Configure& configure,
                                   const Filter& filter)
{
    LayerMap old = std::move(m_layers);
    // A moved-from map has no guaranteed content, so it is cleared before it is filled again.
    m_layers.clear();
    m_lastPlaced = nullptr;
    // From the top down, each layer goes just under the one placed before it.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        // The walk starts at the top, so the last mention of a repeated id counts: 5, 7, 5 gives 7
        // below 5. A filtered id that had a layer stays in the old map and loses it below.
        if (m_layers.count(*id) || (filter && !filter(*id)))
            continue;
        if (auto found = old.find(*id); found != old.end()) {
            configure(*found->second, *id);
            place(found->second.get());
            // Moves the map node itself, so the old map ends up with just the layers to remove.
            m_layers.insert(old.extract(found));
            continue;
        }
        std::shared_ptr<ImageLayer> layer = m_compositor->createImageLayer();
        layer->setFitMode(ImageLayer::Stretch);
        configure(*layer, *id);
        place(layer.get());
        m_layers.emplace(*id, std::move(layer));
    }
    for (const auto& [id, layer] : old)
        m_compositor->removeLayer(layer.get());
}

void BackgroundLayerStack::forget()
{
    m_layers.clear();
    m_lastPlaced = nullptr;
}

ImageLayer* BackgroundLayerStack::layer(std::uint32_t id) const
{
    const auto found = m_layers.find(id);
    return found == m_layers.end() ? nullptr : found->second.get();
}

void BackgroundLayerStack::place(ImageLayer* layer)
{
    m_compositor->moveLayer(layer, m_lastPlaced);
    m_lastPlaced = layer;
}

void BackgroundLayerStack::configure(ImageLayer& layer, const BackgroundElement& element)
{
    configure(layer, element, imagePath(element));
}

void BackgroundLayerStack::configure(ImageLayer& layer, const BackgroundElement& element, const QString& path)
{
    layer.setImage(path, element.clip.toRect());
    const QSize image = layer.getImageSize();
    // 400 by 300 at scale 0.333 gives 133 by 100; an image without a size gives an empty
    // rectangle.
    const double width = image.width() > 0 ? std::round(image.width() * element.scale) : 0;
    const double height = image.height() > 0 ? std::round(image.height() * element.scale) : 0;
    layer.setRect(QRectF(element.position, QSizeF(width, height)));
}

QString BackgroundLayerStack::imagePath(const BackgroundElement& element)
{
    const TarnelProjectResourceManager* manager = TarnelProjectResourceManager::find(0);
    if (!manager || element.image.isNull())
        return QString();
    return insideWorkingFolder(manager->resources().getPath(element.image), manager->workingFolder());
}

QString BackgroundLayerStack::insideWorkingFolder(const QString& path, const QString& workingFolder)
{
    // Pictures are read only from the project's own working folder: a stored
    // path elsewhere (another user's files, a device, a link leading out) is
    // not followed.
    if (path.isEmpty() || workingFolder.isEmpty())
        return QString();
    // Canonical paths have links and ".." resolved, and are empty when nothing exists at the path.
    const QString root = QFileInfo(workingFolder).canonicalFilePath();
    const QString file = QFileInfo(QDir(workingFolder).filePath(path)).canonicalFilePath();
    // The added slash keeps the folder /a/show from matching /a/show2/x.png.
    if (root.isEmpty() || file.isEmpty() || !file.startsWith(root + QLatin1Char('/')))
        return QString();
    return file;
}
