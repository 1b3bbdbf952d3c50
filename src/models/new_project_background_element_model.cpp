/*
 * Keeps the new project's background images as a list in which an element's index is its id. Edits
 * that change the list or replace an element end in finishChange, which drops the cached bounds,
 * rebuilds the layers, refreshes the actions and then emits elementsChanged; moveElements drops
 * just the bounds. The four reordering calls differ only in the position they hand to
 * gatherElementsAt. Bounds are worked out on demand from image sizes remembered by path. Because
 * ids are places, a removal or a reorder also has to reset the selection.
 */
#include "models/new_project_background_element_model.h"

#include "model/core/background_element.h"
#include "models/background_layer_stack.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

NewProjectBackgroundElementModel::NewProjectBackgroundElementModel(BackgroundElementPropertyModel& properties,
                                                                   QObject* parent)
    : BackgroundElementModel(properties, parent)
{
    updateActions();
    retranslate();
}

NewProjectBackgroundElementModel::~NewProjectBackgroundElementModel() = default;

int NewProjectBackgroundElementModel::elementCount() const
{
    return int(m_elements.size());
}

std::uint32_t NewProjectBackgroundElementModel::elementIdAt(int index) const
{
    return std::uint32_t(index);
}

const BackgroundElement* NewProjectBackgroundElementModel::element(std::uint32_t id) const
{
    return id < m_elements.size() ? m_elements[id].get() : nullptr;
}

// The bounds go first and the signal last, so a listener that asks for boundingRect gets the union
// of the new list.
void NewProjectBackgroundElementModel::finishChange()
{
    m_bounds = QRectF();
    rebuildLayers();
    updateActions();
    emit elementsChanged();
}

void NewProjectBackgroundElementModel::resourceIdFor(BackgroundElement& element)
{
    // The null QUuid is a placeholder that try_emplace stores only for a path it has not met. Two
    // elements with the same fileName therefore end up with the same image id, and a known path
    // keeps the id it has.
    const auto [found, added] = m_resources.try_emplace(element.fileName, QUuid());
    if (added)
        found->second = QUuid::createUuid();
    element.image = found->second;
}

bool NewProjectBackgroundElementModel::createElement(const BackgroundElement& element)
{
    if (m_elements.size() >= capacity)
        return false;
    auto copy = std::make_unique<BackgroundElement>(element);
    // The source may carry an object id of its own; in this list the place is the id, so the copy
    // drops it.
    copy->setObjectId(Archive::INVALID_OBJECT);
    resourceIdFor(*copy);
    m_elements.push_back(std::move(copy));
    // Selected before finishChange, so elementsChanged goes out with the new element already
    // selected.
    select(std::int64_t(m_elements.size() - 1), ClearFirst | Select);
    finishChange();
    return true;
}

bool NewProjectBackgroundElementModel::deleteElements(const Pellin::Bitvector& ids)
{
    const std::size_t before = m_elements.size();
    std::size_t index = 0;
    // The predicate is not given a position, so it counts its calls through a captured reference.
    // Bits beyond the end of ids count as unset. Removing {1, 3} from A B C D leaves A C, and C's
    // id falls from 2 to 1, which is why the old selection is cleared below.
    std::erase_if(m_elements, [&](const std::unique_ptr<BackgroundElement>&) {
        const bool gone = index < ids.size() && ids.test(index);
        ++index;
        return gone;
    });
    if (m_elements.size() == before)
        return false;
    clearSelection();
    finishChange();
    return true;
}

bool NewProjectBackgroundElementModel::replaceElement(std::uint32_t id, const BackgroundElement& element)
{
    if (id >= m_elements.size())
        return false;
    // Copied field by field, so the stored element keeps its address and its object id. The image
    // id finally comes from resourceIdFor, which goes by the new fileName.
    BackgroundElement& stored = *m_elements[id];
    stored.image = element.image;
    stored.fileName = element.fileName;
    stored.scale = element.scale;
    stored.position = element.position;
    stored.clip = element.clip;
    stored.extraByte = element.extraByte;
    resourceIdFor(stored);
    finishChange();
    return true;
}

void NewProjectBackgroundElementModel::clearElements()
{
    m_elements.clear();
    clearSelection();
    // Runs for a list that was already empty too, unlike deleteElements, which stays silent when
    // nothing goes.
    finishChange();
}

void NewProjectBackgroundElementModel::moveElements(const Pellin::Bitvector& ids, const QPointF& offset)
{
    for (std::size_t index = 0; index < m_elements.size() && index < ids.size(); ++index)
        if (ids.test(index))
            m_elements[index]->position += offset;
    m_bounds = QRectF();
}

std::size_t NewProjectBackgroundElementModel::firstSelected(const Pellin::Bitvector& ids) const
{
    for (std::size_t index = 0; index < m_elements.size() && index < ids.size(); ++index)
        if (ids.test(index))
            return index;
    // The list size stands for "none selected"; callers must not use it as an index unchecked.
    return m_elements.size();
}

// The position counts places in the old list, selected elements included. Unselected elements
// below it go before the gap and the others after it, each group in its old order. Returns false
// when ids hit no element.
bool NewProjectBackgroundElementModel::gatherElementsAt(const Pellin::Bitvector& ids, std::size_t position)
{
    std::vector<std::unique_ptr<BackgroundElement>> taken;
    std::vector<std::unique_ptr<BackgroundElement>> before;
    std::vector<std::unique_ptr<BackgroundElement>> after;
    for (std::size_t index = 0; index < m_elements.size(); ++index) {
        if (index < ids.size() && ids.test(index))
            taken.push_back(std::move(m_elements[index]));
        else
            (index < position ? before : after).push_back(std::move(m_elements[index]));
    }
    m_elements.clear();
    const std::size_t gap = before.size();
    for (auto* part : {&before, &taken, &after})
        for (auto& element : *part)
            m_elements.push_back(std::move(element));
    // createElement stops at capacity, so every index in the list fits in this set.
    Pellin::Bitvector gathered(capacity);
    // Moving the pointers out leaves taken with its old size, so it still gives the count here and
    // in the return value.
    for (std::size_t index = gap; index < gap + taken.size(); ++index)
        gathered.set(index);
    setSelection(gathered, ClearFirst | Select);
    finishChange();
    return !taken.empty();
}

bool NewProjectBackgroundElementModel::raiseElements(const Pellin::Bitvector& ids)
{
    // Plus 2 steps over the element itself and its upper neighbour. Raising {1} in A B C D gives
    // position 3: A and C go before, B follows, and the result is A C B D. The minimum keeps the
    // position within the list.
    return gatherElementsAt(ids, std::min(firstSelected(ids) + 2, m_elements.size()));
}

bool NewProjectBackgroundElementModel::lowerElements(const Pellin::Bitvector& ids)
{
    const std::size_t first = firstSelected(ids);
    // Lowering {2} in A B C D gives position 1 and the result A C B D. The test for 0 keeps the
    // unsigned subtraction from wrapping round.
    return gatherElementsAt(ids, first == 0 ? 0 : first - 1);
}

bool NewProjectBackgroundElementModel::bringElementsToTop(const Pellin::Bitvector& ids)
{
    return gatherElementsAt(ids, m_elements.size());
}

bool NewProjectBackgroundElementModel::sendElementsToBottom(const Pellin::Bitvector& ids)
{
    return gatherElementsAt(ids, 0);
}

void NewProjectBackgroundElementModel::updateLayer(ImageLayer& layer, std::uint32_t id)
{
    if (const BackgroundElement* stored = element(id))
        BackgroundLayerStack::configure(layer, *stored, imageFile(*stored));
}

QString NewProjectBackgroundElementModel::imageFile(const BackgroundElement& element) const
{
    return element.fileName;
}

QSize NewProjectBackgroundElementModel::imageSize(const QString& path) const
{
    const auto found = m_imageSizes.find(path);
    if (found != m_imageSizes.end())
        return found->second;
    QSize size;
    if (QFileInfo(path).isFile())
        size = QImageReader(path).size();
    // A missing or unreadable file is remembered as well, with an invalid size, so boundingRect
    // can be called often without going back to the disk.
    m_imageSizes.emplace(path, size);
    return size;
}

QRectF NewProjectBackgroundElementModel::elementRect(const BackgroundElement& element) const
{
    const QSize size = imageSize(element.fileName);
    if (!size.isValid() || size.isEmpty())
        return {};
    const QRect whole(QPoint(0, 0), size);
    const QRect clip = element.clip.toRect();
    // An empty clip means the whole image, and a clip reaching past the edge is cut to it. For a
    // 4000 x 3000 image, a clip at (3500, 0) of 1000 x 1000 leaves 500 x 1000, which at scale 0.5
    // gives a 250 x 500 rectangle at the element's position.
    const QRect shown = clip.isEmpty() ? whole : clip.intersected(whole);
    return {element.position, QSizeF(qRound(shown.width() * element.scale), qRound(shown.height() * element.scale))};
}

QRectF NewProjectBackgroundElementModel::boundingRect() const
{
    // An empty rectangle doubles as "not computed", so a list without any readable picture is
    // walked again on each call. Elements without a picture are skipped, so their positions do not
    // stretch the union.
    if (m_bounds.isEmpty()) {
        QRectF united;
        for (const auto& element : m_elements)
            if (const QRectF rect = elementRect(*element); !rect.isEmpty())
                united = united.isEmpty() ? rect : united.united(rect);
        m_bounds = united;
    }
    return m_bounds;
}

std::vector<BackgroundElement> NewProjectBackgroundElementModel::elements() const
{
    std::vector<BackgroundElement> copies;
    copies.reserve(m_elements.size());
    for (const auto& element : m_elements)
        copies.push_back(*element);
    return copies;
}
