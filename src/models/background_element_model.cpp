/*
 * Keeps the selection of background pictures, the actions that work on it, the picture layers and
 * the scene that shows them, and runs the editing of one element at a time. The selection is a bit
 * set indexed by element id, and its changes repaint the scene and refresh the actions. The list
 * order of the elements decides what lies on top, with the last one uppermost. Moves are previewed
 * on the layers alone and passed to moveElements when committed. An edit begins by filling the
 * property model and ends with a commit or a cancel.
 */
#include "models/background_element_model.h"

#include "model/core/background_element.h"
#include "models/arrange_background_element_scene.h"
#include "pellin_widgets/image_layer.h"
#include "pellin_widgets/layer_compositor.h"
#include "property_models/background_element_property_model.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>
#include <QApplication>
#include <QPalette>
#include <QSize>

#include <vector>

// The scene receives this object while it is still being constructed. That works because the
// scene's constructor only keeps the reference; it must not call back through it.
BackgroundElementModel::BackgroundElementModel(BackgroundElementPropertyModel& properties, QObject* parent)
    : QObject(parent)
    , m_properties(properties)
    , m_add(std::make_unique<QAction>())
    , m_editBackground(std::make_unique<QAction>())
    , m_replace(std::make_unique<QAction>())
    , m_delete(std::make_unique<QAction>())
    , m_clear(std::make_unique<QAction>())
    , m_raise(std::make_unique<QAction>())
    , m_lower(std::make_unique<QAction>())
    , m_bringToTop(std::make_unique<QAction>())
    , m_sendToBottom(std::make_unique<QAction>())
    , m_scene(new ArrangeBackgroundElementScene(*this, this))
    , m_layers(std::make_shared<LayerCompositor>())
    , m_selection(capacity)
{
    m_scene->setLayerCompositor(m_layers.compositor());
    // Nothing is selected yet, so the actions that need a selection start disabled, as
    // updateActions would leave them.
    for (QAction* action : {m_delete.get(), m_raise.get(), m_lower.get(), m_bringToTop.get(), m_sendToBottom.get()})
        action->setEnabled(false);
    connect(m_add.get(), &QAction::triggered, this, &BackgroundElementModel::beginNewElement);
    connect(m_replace.get(), &QAction::triggered, this, &BackgroundElementModel::beginEditSelected);
    // The lambdas read the selection when the action fires, not when it is connected.
    connect(m_delete.get(), &QAction::triggered, this, [this] { deleteElements(m_selection); });
    connect(m_clear.get(), &QAction::triggered, this, [this] { clearElements(); });
    connect(m_raise.get(), &QAction::triggered, this, [this] { raiseElements(m_selection); });
    connect(m_lower.get(), &QAction::triggered, this, [this] { lowerElements(m_selection); });
    connect(m_bringToTop.get(), &QAction::triggered, this, [this] { bringElementsToTop(m_selection); });
    connect(m_sendToBottom.get(), &QAction::triggered, this, [this] { sendElementsToBottom(m_selection); });
    retranslate();
    updateStyle();
}

BackgroundElementModel::~BackgroundElementModel() = default;

void BackgroundElementModel::retranslate()
{
    setActionText(m_add.get(), tr("Add a background..."), tr("Import background images for the canvas"));
    setActionText(m_editBackground.get(), tr("Edit background..."), tr("Configure background images"));
    setActionText(m_replace.get(), tr("Edit"), tr("Replace the selected image"));
    setActionText(m_delete.get(), tr("Delete"), tr("Remove the selected image from background"));
    setActionText(m_clear.get(), tr("Clear background"), tr("Remove background from canvas"));
    setActionText(m_raise.get(), tr("Raise"), tr("Raise the selected image"));
    setActionText(m_lower.get(), tr("Lower"), tr("Lower the selected image"));
    setActionText(m_bringToTop.get(), tr("Bring to top"), tr("Bring the selected images to the top"));
    setActionText(m_sendToBottom.get(), tr("Send to bottom"), tr("Send the selected images to the bottom"));
}

void BackgroundElementModel::updateStyle()
{
    const QPalette palette = QApplication::palette();
    m_scene->setBackgroundBrush(palette.brush(QPalette::Current, QPalette::Base));
    // Around the free space, where the view reaches past the scene.
    m_scene->setOutsideBrush(palette.brush(QPalette::Current, QPalette::Window));
    const std::pair<QAction*, const char*> icons[] = {
        {m_add.get(), "add"},     {m_replace.get(), "edit"},     {m_delete.get(), "delete"},
        {m_raise.get(), "raise"}, {m_lower.get(), "lower"},      {m_bringToTop.get(), "send_to_front"},
        {m_sendToBottom.get(), "send_to_back"},
    };
    for (const auto& [action, name] : icons)
        action->setIcon(Icons::loadIcon(QString::fromLatin1(name)));
}

void BackgroundElementModel::updateActions()
{
    // Editing or clearing the background makes sense only with at least one element, so these
    // actions are hidden as well as disabled without one.
    const bool any = elementCount() != 0;
    for (QAction* action : {m_editBackground.get(), m_clear.get()}) {
        action->setVisible(any);
        action->setEnabled(any);
    }
    // Some actions take a whole selection, others exactly one element: with two selected, delete,
    // bring to top and send to bottom are enabled, while edit, raise and lower are not.
    const std::size_t selected = m_selection.count();
    for (QAction* action : {m_delete.get(), m_bringToTop.get(), m_sendToBottom.get()})
        action->setEnabled(selected > 0);
    for (QAction* action : {m_replace.get(), m_raise.get(), m_lower.get()})
        action->setEnabled(selected == 1);
}

bool BackgroundElementModel::isSelected(std::uint32_t id) const
{
    // The range check comes first because testing a bit past the end is not allowed.
    return id < m_selection.size() && m_selection.test(id);
}

void BackgroundElementModel::select(std::int64_t id, int flags)
{
    // Clearing precedes setting, so ClearFirst with Select leaves just this id selected. With id
    // -1 and ClearFirst the selection simply ends up empty.
    if (flags & ClearFirst)
        m_selection.reset();
    if (id >= 0 && std::size_t(id) < m_selection.size()) {
        // Select wins if both it and Deselect are given.
        if (flags & Select)
            m_selection.set(std::size_t(id));
        else if (flags & Deselect)
            m_selection.reset(std::size_t(id));
    }
    m_scene->update();
    updateActions();
}

void BackgroundElementModel::setSelection(const Pellin::Bitvector& ids, int flags)
{
    if (flags & ClearFirst)
        m_selection.reset();
    // A set of a different size is ignored, since the two could not be combined bit by bit.
    // ClearFirst has already taken effect by then.
    if (ids.size() == m_selection.size() && ids.any()) {
        if (flags & Select)
            m_selection |= ids;
        else if (flags & Deselect)
            m_selection -= ids;
    }
    m_scene->update();
    updateActions();
}

void BackgroundElementModel::clearSelection()
{
    // Leaves early when there is nothing to clear, which saves a repaint.
    if (m_selection.none())
        return;
    m_selection.reset();
    m_scene->update();
    updateActions();
}

void BackgroundElementModel::setCanvasSize(const QSize& size)
{
    m_scene->setCanvasSize(size);
}

void BackgroundElementModel::rebuildLayers()
{
    // The ids are gathered in list order, the same order that elementAt searches from its end.
    std::vector<std::uint32_t> ids;
    ids.reserve(std::size_t(elementCount()));
    for (int index = 0; index < elementCount(); ++index)
        ids.push_back(elementIdAt(index));
    m_layers.rebuild(ids, [this](ImageLayer& layer, std::uint32_t id) { updateLayer(layer, id); });
}

ImageLayer* BackgroundElementModel::layerOf(std::uint32_t id) const
{
    return m_layers.layer(id);
}

std::int64_t BackgroundElementModel::elementAt(const QPointF& scenePos) const
{
    // Runs from the last element to the first, so where pictures overlap the uppermost one is
    // found. Elements without a layer cannot be hit.
    for (int index = elementCount() - 1; index >= 0; --index) {
        const std::uint32_t id = elementIdAt(index);
        if (const ImageLayer* layer = layerOf(id); layer && layer->getStoredRect().contains(scenePos))
            return id;
    }
    return -1;
}

QRectF BackgroundElementModel::selectionBounds() const
{
    // Uniting with a null rectangle yields the other one, so the first picture found sets the
    // bounds, and with none the result stays null.
    QRectF bounds;
    for (auto id = m_selection.find_first(); id != Pellin::Bitvector::npos; id = m_selection.find_next(id))
        if (const ImageLayer* layer = layerOf(std::uint32_t(id)))
            bounds = bounds.united(layer->getStoredRect());
    return bounds;
}

void BackgroundElementModel::moveSelection(const QPointF& offset, bool commit)
{
    if (commit) {
        // The layers follow when the change arrives and the list is read again.
        moveElements(m_selection, offset);
        return;
    }
    for (auto id = m_selection.find_first(); id != Pellin::Bitvector::npos; id = m_selection.find_next(id)) {
        // Each preview starts from the stored position, not the layer's current one, so offsets do
        // not add up: stored x 10 with offsets 5 and then 8 shows 15 and then 18.
        const BackgroundElement* stored = element(std::uint32_t(id));
        if (ImageLayer* layer = layerOf(std::uint32_t(id)); layer && stored)
            layer->setPosition(stored->position + offset);
    }
}

void BackgroundElementModel::cancelMoveSelection()
{
    // A preview with offset zero puts each selected layer exactly at its stored position.
    moveSelection(QPointF(0, 0), false);
}

void BackgroundElementModel::offsetAllElements(const QPointF& offset)
{
    // Builds a set of the listed elements so that all move together, whatever is selected. Ids at
    // or above the capacity have no bit and are left out.
    Pellin::Bitvector all(capacity);
    for (int index = 0; index < elementCount(); ++index)
        if (const std::uint32_t id = elementIdAt(index); id < capacity)
            all.set(id);
    moveElements(all, offset);
    // Unlike a committed drag, this rebuilds the layers itself and announces the change at once.
    rebuildLayers();
    emit elementsChanged();
}

void BackgroundElementModel::keepListedSelection()
{
    // Collects the selected ids that are still in the list: with 2 and 5 selected and only 2 and 3
    // listed, 2 remains.
    Pellin::Bitvector listed(capacity);
    for (int index = 0; index < elementCount(); ++index)
        if (const std::uint32_t id = elementIdAt(index); id < capacity && m_selection.test(id))
            listed.set(id);
    // ClearFirst matters when nothing remains: the empty set adds no ids, but the old selection
    // still goes.
    setSelection(listed, ClearFirst | Select);
}

void BackgroundElementModel::beginNewElement()
{
    // A second request during an edit is ignored, so it cannot overwrite the values being entered.
    if (m_editing)
        return;
    // An id of -1 marks a new element and makes commitEdit create one instead of replacing.
    m_editedId = -1;
    m_editing = true;
    // The properties are ready before the signal, so whoever answers it finds them filled in.
    m_properties.reset();
    emit editStarted();
}

void BackgroundElementModel::beginEditSelected()
{
    if (m_editing || m_selection.count() != 1)
        return;
    const std::uint32_t id = std::uint32_t(m_selection.find_first());
    const BackgroundElement* current = element(id);
    // Checked before any editing state changes, so a selected id without an element starts
    // nothing.
    if (!current)
        return;
    m_editedId = id;
    m_editing = true;
    m_properties.loadElement(*current, imageFile(*current));
    emit editStarted();
}

bool BackgroundElementModel::commitEdit()
{
    if (!m_editing)
        return false;
    const std::optional<BackgroundElement> built = m_properties.toElement();
    // On this and the next failure the edit stays open with its values, so it can be corrected and
    // committed again or cancelled.
    if (!built)
        return false;
    const bool done = m_editedId < 0 ? createElement(*built) : replaceElement(std::uint32_t(m_editedId), *built);
    if (!done)
        return false;
    // The image path is emptied only once the element has been created or replaced.
    m_properties.setValue(BackgroundElementPropertyModel::ImagePath, QString());
    m_editing = false;
    return true;
}

void BackgroundElementModel::cancelEdit()
{
    // Only the flag is dropped. The property values and the edited id stay until the next edit
    // sets them anew.
    m_editing = false;
}
