/*
 * Keeps a cached list of committed background elements and turns each edit into a command. Every
 * edit ends in push(), which hands the command to the undo framework and then calls reload(), so
 * m_elements is replaced as a whole and never edited in place. The stacking methods all reduce to
 * one request, placing some ids before a given element, where -1 means the top end of the list.
 */
#include "models/project_background_element_model.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/create_background_element_command.h"
#include "commands/delete_background_element_command.h"
#include "commands/offset_background_element_position_command.h"
#include "commands/replace_background_element_command.h"
#include "commands/set_background_element_z_order_command.h"
#include "model/core/background_element.h"
#include "model/core/layout.h"
#include "model/core/project_arrays.h"

namespace {

// The canvas: layout 0.
constexpr std::uint32_t canvasLayout = 0;

} // namespace

ProjectBackgroundElementModel::ProjectBackgroundElementModel(UndoFramework& undo,
                                                             BackgroundElementPropertyModel& properties, QObject* parent)
    : BackgroundElementModel(properties, parent), m_undo(undo)
{
    // Runs in the constructor body, when the base is already built, so virtual calls made from
    // here reach this class's overrides but not those of a class derived further.
    reload();
}

ProjectBackgroundElementModel::~ProjectBackgroundElementModel() = default;

void ProjectBackgroundElementModel::reload()
{
    // Without a committed layout the list stays empty, while m_canvasSize keeps its last value.
    m_elements.clear();
    const auto layout = Archive::findCommittedObject<Layout>(canvasLayout);
    if (layout) {
        const LayoutProperties& properties = layout->getProperties();
        m_canvasSize = properties.size;
        // An id with no committed element is skipped, so an index into m_elements can be smaller
        // than the position in the layout's own list.
        for (std::uint32_t id : properties.backgroundElements)
            if (auto element = Archive::findCommittedObject<BackgroundElement>(id))
                m_elements.push_back(std::move(element));
    }
    // The list must be complete before these steps, since updateLayer looks its element up there.
    // The signal comes last so that listeners read the finished state.
    setCanvasSize(m_canvasSize);
    keepListedSelection();
    rebuildLayers();
    emit elementsChanged();
}

void ProjectBackgroundElementModel::updateLayer(ImageLayer& layer, std::uint32_t id)
{
    // An id that is not listed leaves the layer as it was.
    if (const BackgroundElement* stored = element(id))
        BackgroundLayerStack::configure(layer, *stored);
}

QString ProjectBackgroundElementModel::imageFile(const BackgroundElement& element) const
{
    return BackgroundLayerStack::imagePath(element);
}

template <typename Command>
bool ProjectBackgroundElementModel::push(std::unique_ptr<Command> command)
{
    // The result is saved first because the list is read again whether or not the push succeeded.
    const bool done = m_undo.push(command);
    reload();
    return done;
}

int ProjectBackgroundElementModel::elementCount() const
{
    return int(m_elements.size());
}

std::uint32_t ProjectBackgroundElementModel::elementIdAt(int index) const
{
    // at() throws for an index past the end, and for a negative one too, which the cast turns into
    // a huge value.
    return m_elements.at(std::size_t(index))->getObjectId();
}

// The pointer is borrowed from m_elements. Any edit or reload() clears that list, so look the
// element up again afterwards instead of keeping the pointer.
const BackgroundElement* ProjectBackgroundElementModel::element(std::uint32_t id) const
{
    for (const auto& element : m_elements)
        if (element->getObjectId() == id)
            return element.get();
    return nullptr;
}

bool ProjectBackgroundElementModel::createElement(const BackgroundElement& element)
{
    return push(std::make_unique<CreateBackgroundElementCommand>(element, ProjectArrays::Layout, canvasLayout));
}

bool ProjectBackgroundElementModel::deleteElements(const Pellin::Bitvector& ids)
{
    // An empty set returns false without putting a command on the undo framework.
    return ids.any() && push(std::make_unique<DeleteBackgroundElementCommand>(ids));
}

bool ProjectBackgroundElementModel::replaceElement(std::uint32_t id, const BackgroundElement& element)
{
    return push(std::make_unique<ReplaceBackgroundElementCommand>(id, element));
}

void ProjectBackgroundElementModel::clearElements()
{
    if (m_elements.empty())
        return;
    Pellin::Bitvector all(capacity);
    for (const auto& element : m_elements)
        all.set(element->getObjectId());
    deleteElements(all);
}

void ProjectBackgroundElementModel::moveElements(const Pellin::Bitvector& ids, const QPointF& offset)
{
    if (offset.isNull())
        return;
    push(std::make_unique<OffsetBackgroundElementPositionCommand>(ids, offset));
}

int ProjectBackgroundElementModel::indexOfLowest(const Pellin::Bitvector& ids) const
{
    // Lowest means the smallest object id, not the lowest place in the stack: with the list 7, 3,
    // 5 and the ids 5 and 7, the result is index 2. An empty set ends in -1.
    const std::size_t lowest = ids.find_first();
    for (std::size_t index = 0; index < m_elements.size(); ++index)
        if (m_elements[index]->getObjectId() == lowest)
            return int(index);
    return -1;
}

bool ProjectBackgroundElementModel::setZOrder(const Pellin::Bitvector& ids, std::int32_t beforeId)
{
    return push(std::make_unique<SetBackgroundElementZOrderCommand>(ids, beforeId));
}

bool ProjectBackgroundElementModel::raiseElements(const Pellin::Bitvector& ids)
{
    const int index = indexOfLowest(ids);
    if (index < 0)
        return false;
    // Placing works before an element, so one step up has to skip the element itself and its upper
    // neighbour. In A, B, C, D, raising B (index 1) places it before index 3, giving A, C, B, D.
    // Raising C gives 4, past the end, so -1 puts it on top.
    const std::size_t above = std::size_t(index) + 2;
    return setZOrder(ids, above < m_elements.size() ? std::int32_t(elementIdAt(int(above))) : -1);
}

bool ProjectBackgroundElementModel::lowerElements(const Pellin::Bitvector& ids)
{
    const int index = indexOfLowest(ids);
    if (index < 0)
        return false;
    // The lower neighbour is the anchor: C at index 2 goes before index 1. At index 0 the element
    // names itself, which avoids index -1.
    return setZOrder(ids, std::int32_t(elementIdAt(index == 0 ? 0 : index - 1)));
}

bool ProjectBackgroundElementModel::bringElementsToTop(const Pellin::Bitvector& ids)
{
    return ids.any() && setZOrder(ids, -1);
}

bool ProjectBackgroundElementModel::sendElementsToBottom(const Pellin::Bitvector& ids)
{
    // The list must be tested before elementIdAt(0), which throws on an empty list.
    return ids.any() && !m_elements.empty() && setZOrder(ids, std::int32_t(elementIdAt(0)));
}
