// The plan's frame: the layout's size, colours and grid, the outline of the
// plan rectangle, the background pictures as compositor layers, and the
// theme's colours.

#include "plan/vesko_plan_scene.h"

#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/background_element.h"
#include "model/core/layout.h"
#include "pellin_core/resource_manager.h"
#include "pellin_widgets/image_layer.h"
#include "pellin_widgets/layer_compositor.h"
#include "plan/plan_fixture_brush.h"
#include "plan/scene_icon_set.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <cmath>

void VeskoPlanScene::applyLayout(const Layout* previous, const Layout& layout)
{
    const LayoutProperties& now = layout.getProperties();
    if (!previous) {
        setSceneRect(0, 0, now.size.width(), now.size.height());
    } else if (previous->getProperties().size != now.size) {
        const QSize old = previous->getProperties().size;
        setSceneRect(0, 0, now.size.width(), now.size.height());
        invalidate(QRectF(0, 0, old.width(), old.height()) | QRectF(0, 0, now.size.width(), now.size.height()),
                   QGraphicsScene::BackgroundLayer);
    }
    setBackgroundColour(now.backgroundColour);
    updateBackgroundElements(now.backgroundElements);
    setGridSpacing(now.gridSpacing.x());
    setGridSubdivisions(now.gridSubdivisions.x());
    setGridStyle(now.gridVisible ? GridLines : NoGrid);
    setGridColour(now.gridColour);
}

void VeskoPlanScene::setBackgroundColour(std::uint32_t rgba)
{
    if (rgba == m_backgroundColour)
        return;
    m_backgroundColour = rgba;
    applyBackgroundColour();
}

void VeskoPlanScene::setGridColour(std::uint32_t rgba)
{
    if (rgba == m_gridColour)
        return;
    m_gridColour = rgba;
    applyGridColour();
}

void VeskoPlanScene::applyBackgroundColour()
{
    PlanScene::setBackgroundColour(m_backgroundColour ? QColor::fromRgba(m_backgroundColour)
                                                      : palette().brush(QPalette::Base).color());
}

void VeskoPlanScene::applyGridColour()
{
    PlanScene::setGridColour(m_gridColour ? QColor::fromRgba(m_gridColour)
                                          : palette().brush(QPalette::Disabled, QPalette::Text).color());
}

void VeskoPlanScene::paletteChanged()
{
    setBackgroundBrush(palette().brush(QPalette::Base));
    if (m_context.sceneIcons)
        m_context.sceneIcons->reload();
    const auto* style = qobject_cast<const VeskoStyle*>(QApplication::style());
    if (style)
        PlanFixtureBrush::setHighlightColour(style->colour(VeskoStyle::Positive));
    applyBackgroundColour();
    applyGridColour();
    update();
}

void VeskoPlanScene::reloadBackgroundElements()
{
    if (const Archive::ConstObjectPtr<Layout> layout(0, 0); layout)
        updateBackgroundElements(layout->getProperties().backgroundElements);
}

void VeskoPlanScene::updateBackgroundElements(const std::vector<std::uint32_t>& elementIds)
{
    std::map<std::uint32_t, std::shared_ptr<ImageLayer>> old = std::move(m_backgroundLayers);
    m_backgroundLayers.clear();
    m_lastPlaced = nullptr;
    const TarnelProjectResourceManager* manager = TarnelProjectResourceManager::find(0);
    const ResourceManager* resources = manager ? &manager->resources() : nullptr;
    const PlanItemMask* hidden = mask(51);
    for (auto id = elementIds.rbegin(); id != elementIds.rend(); ++id) {
        if (hidden && *id <= 0x7FFFFFFFu && !hidden->isItemVisible(int(*id)))
            continue;
        if (m_backgroundLayers.count(*id))
            continue; // an id listed twice gets one layer
        if (auto found = old.find(*id); found != old.end()) {
            placeBackgroundLayer(found->second.get());
            m_backgroundLayers.insert(old.extract(found));
            continue;
        }
        std::shared_ptr<ImageLayer> layer = m_compositor->createImageLayer();
        layer->setFitMode(ImageLayer::Stretch);
        if (const Archive::ConstObjectPtr<BackgroundElement> element(*id, 0); element)
            configureBackgroundLayer(*layer, *element, resources);
        placeBackgroundLayer(layer.get());
        m_backgroundLayers.emplace(*id, std::move(layer));
    }
    for (const auto& [id, layer] : old)
        m_compositor->removeLayer(layer.get());
}

void VeskoPlanScene::placeBackgroundLayer(ImageLayer* layer)
{
    // Walking the list from its end: the first placed goes on top, each
    // later one just below the one placed before it.
    m_compositor->moveLayer(layer, m_lastPlaced);
    m_lastPlaced = layer;
}

QString VeskoPlanScene::backgroundPath(const BackgroundElement& element, const ResourceManager* resources) const
{
    if (!resources || element.image.isNull())
        return QString();
    const TarnelProjectResourceManager* manager = TarnelProjectResourceManager::find(0);
    return insideWorkingFolder(resources->getPath(element.image), manager ? manager->workingFolder() : QString());
}

QString VeskoPlanScene::insideWorkingFolder(const QString& path, const QString& workingFolder)
{
    // Pictures are read only from the project's own working folder: a stored
    // path elsewhere (another user's files, a device, a link leading out) is
    // not followed.
    if (path.isEmpty() || workingFolder.isEmpty())
        return QString();
    const QString root = QFileInfo(workingFolder).canonicalFilePath();
    const QString file = QFileInfo(QDir(workingFolder).filePath(path)).canonicalFilePath();
    if (root.isEmpty() || file.isEmpty() || !file.startsWith(root + QLatin1Char('/')))
        return QString();
    return file;
}

void VeskoPlanScene::configureBackgroundLayer(ImageLayer& layer, const BackgroundElement& element,
                                              const ResourceManager* resources)
{
    layer.setImage(backgroundPath(element, resources), element.clip.toRect());
    const QSize image = layer.getImageSize();
    const double width = image.width() > 0 ? std::round(image.width() * element.scale) : 0;
    const double height = image.height() > 0 ? std::round(image.height() * element.scale) : 0;
    layer.setRect(QRectF(element.position, QSizeF(width, height)));
}

void VeskoPlanScene::layoutsChanged(const Archive::ArrayChange<Layout>& changes)
{
    if (changes.modified.empty())
        return;
    const auto& [old, now] = changes.modified.front();
    applyLayout(old.get(), *now);
}

void VeskoPlanScene::backgroundElementsChanged(const Archive::ArrayChange<BackgroundElement>& changes)
{
    const TarnelProjectResourceManager* manager = TarnelProjectResourceManager::find(0);
    const ResourceManager* resources = manager ? &manager->resources() : nullptr;
    for (const auto& [old, now] : changes.modified)
        if (auto found = m_backgroundLayers.find(now->getObjectId()); found != m_backgroundLayers.end())
            configureBackgroundLayer(*found->second, *now, resources);
}

void VeskoPlanScene::drawOverGrid(QPainter* painter, const QRectF& exposed)
{
    PlanScene::drawOverGrid(painter, exposed);
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    QPen outline(getGridColour(), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    outline.setCosmetic(true);
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(sceneRect());
    painter->setPen(pen);
    painter->setBrush(brush);
}
