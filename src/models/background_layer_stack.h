#pragma once

// One image layer per background picture of a canvas, kept in a layer
// compositor in the canvas's list order (the first id at the bottom, the last
// on top). A rebuild reuses the layer of every id that stays, so moving,
// scaling or reordering pictures never reads an image file again; the plan
// and the canvas helper's arrange scene both draw their pictures this way.

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class BackgroundElement;
class ImageLayer;
class LayerCompositor;

class BackgroundLayerStack
{
public:
    using LayerMap = std::map<std::uint32_t, std::shared_ptr<ImageLayer>>;
    // Fills a layer (new or kept) from the element of the id.
    using Configure = std::function<void(ImageLayer& layer, std::uint32_t id)>;
    // Whether the id gets a layer at all; every id when empty.
    using Filter = std::function<bool(std::uint32_t id)>;

    explicit BackgroundLayerStack(std::shared_ptr<LayerCompositor> compositor);
    ~BackgroundLayerStack();

    // Brings layers and compositor order in line with the ids, bottom first;
    // an id listed twice gets one layer. Layers of ids no longer listed leave
    // the compositor.
    void rebuild(const std::vector<std::uint32_t>& ids, const Configure& configure, const Filter& filter = {});
    // Forgets every layer (the compositor's are cleared by its owner).
    void forget();

    const LayerMap& layers() const { return m_layers; }
    // Null for an id without a layer.
    ImageLayer* layer(std::uint32_t id) const;
    const std::shared_ptr<LayerCompositor>& compositor() const { return m_compositor; }

    // Fills a layer from an element: the picture the project's resource
    // manager holds for it (read only inside the project's working folder),
    // its clip, and its rectangle (position, clipped size times scale).
    static void configure(ImageLayer& layer, const BackgroundElement& element);
    // The same from the given image file (an element of a project not created yet).
    static void configure(ImageLayer& layer, const BackgroundElement& element, const QString& path);
    // The picture file of an element, or empty when there is none the
    // project may read.
    static QString imagePath(const BackgroundElement& element);
    // The canonical path of a stored path when it lies inside the working
    // folder; empty otherwise (a stored path is never followed out of it).
    static QString insideWorkingFolder(const QString& path, const QString& workingFolder);

private:
    void place(ImageLayer* layer);

    std::shared_ptr<LayerCompositor> m_compositor;
    LayerMap m_layers;
    ImageLayer* m_lastPlaced = nullptr;
};
