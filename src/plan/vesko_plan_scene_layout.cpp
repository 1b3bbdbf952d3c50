// The plan's frame: the layout's size, colours and grid, the outline of the
// plan rectangle, the background pictures as compositor layers, and the
// theme's colours.

#include "plan/vesko_plan_scene.h"

#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "model/core/background_element.h"
#include "model/core/layout.h"
#include "pellin_widgets/image_layer.h"
#include "pellin_widgets/layer_compositor.h"
#include "plan/plan_fixture_brush.h"
#include "plan/scene_icon_set.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QPainter>

#include <cmath>

// With no previous layout the plan rectangle is set outright; later it is touched only when the
// size differs. The remaining properties are passed on each time, and the two colour setters drop
// unchanged values themselves.
void VeskoPlanScene::applyLayout(const Layout* previous, const Layout& layout)
{
    const LayoutProperties& now = layout.getProperties();
    if (!previous) {
        setSceneRect(0, 0, now.size.width(), now.size.height());
    } else if (previous->getProperties().size != now.size) {
        const QSize old = previous->getProperties().size;
        setSceneRect(0, 0, now.size.width(), now.size.height());
        // The union covers the area given up as well as the area gained: shrinking from 2000 to
        // 1000 wide must also repaint the strip from 1000 to 2000.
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
    // The raw value is kept, zero included, so that paletteChanged() can resolve it again under a
    // new theme.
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
    // Zero means the layout sets no colour and the palette's base is used. Opaque black is
    // 0xFF000000, so it still counts as a colour of its own.
    PlanScene::setBackgroundColour(m_backgroundColour ? QColor::fromRgba(m_backgroundColour)
                                                      : palette().brush(QPalette::Base).color());
}

void VeskoPlanScene::applyGridColour()
{
    // Zero falls back here to the palette's disabled text colour.
    PlanScene::setGridColour(m_gridColour ? QColor::fromRgba(m_gridColour)
                                          : palette().brush(QPalette::Disabled, QPalette::Text).color());
}

void VeskoPlanScene::paletteChanged()
{
    setBackgroundBrush(palette().brush(QPalette::Base));
    if (m_services.pictures.sceneIcons)
        m_services.pictures.sceneIcons->reload();
    const auto* style = qobject_cast<const VeskoStyle*>(QApplication::style());
    // Under any other application style the highlight colour stays as it was.
    if (style)
        PlanFixtureBrush::setHighlightColour(style->colour(VeskoStyle::Positive));
    // Colours left at zero come from the palette, so both are worked out again here; colours set
    // by the layout come out the same.
    applyBackgroundColour();
    applyGridColour();
    update();
}

// Reads the element list afresh from layout 0, so the layers can be rebuilt without a change to
// the layout.
void VeskoPlanScene::reloadBackgroundElements()
{
    if (const Archive::ConstObjectPtr<Layout> layout(0, 0); layout)
        updateBackgroundElements(layout->getProperties().backgroundElements);
}

void VeskoPlanScene::updateBackgroundElements(const std::vector<std::uint32_t>& elementIds)
{
    const PlanItemMask* hidden = mask(51);
    m_backgroundLayers.rebuild(
        elementIds,
        [](ImageLayer& layer, std::uint32_t id) {
            // An id that names no element leaves its layer unconfigured.
            if (const Archive::ConstObjectPtr<BackgroundElement> element(id, 0); element)
                BackgroundLayerStack::configure(layer, *element);
        },
        [hidden](std::uint32_t id) { return !hidden || id > 0x7FFFFFFFu || hidden->isItemVisible(int(id)); });
}

void VeskoPlanScene::layoutsChanged(const Archive::ArrayChange<Layout>& changes)
{
    if (changes.modified.empty())
        return;
    // Only the first modified entry is applied; its old state lets applyLayout() tell whether the
    // size changed.
    const auto& [old, now] = changes.modified.front();
    applyLayout(old.get(), *now);
}

void VeskoPlanScene::backgroundElementsChanged(const Archive::ArrayChange<BackgroundElement>& changes)
{
    for (const auto& [old, now] : changes.modified)
        if (ImageLayer* layer = m_backgroundLayers.layer(now->getObjectId()))
            BackgroundLayerStack::configure(*layer, *now);
}

void VeskoPlanScene::drawOverGrid(QPainter* painter, const QRectF& exposed)
{
    PlanScene::drawOverGrid(painter, exposed);
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    // Width 0 and the cosmetic flag keep the outline one pixel wide at any zoom.
    QPen outline(getGridColour(), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    outline.setCosmetic(true);
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(sceneRect());
    // The painter is shared, so its pen and brush are put back for whatever draws next.
    painter->setPen(pen);
    painter->setBrush(brush);
}
