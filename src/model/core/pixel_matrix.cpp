#include "model/core/pixel_matrix.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/database_pixel_matrix_context.h"
#include "model/core/fixture_elements.h"
#include "model/core/pixel_matrix_content_key.h"
#include "model/core/pixel_matrix_context.h"
#include "model/core/pixmat_fixture_info.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace {

// A stored content: its begin tag, fixture, element, position and rotation.
constexpr quint64 MinStoredContentSize = 2 + 4 + 4 + 8 + 2;

// Adds 0.49999997 with the sign of the value and truncates toward zero.
double nearest(double value)
{
    return std::trunc(value + std::copysign(0.49999997, value));
}

int clampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Cells from a file may sit anywhere; sums saturate rather than overflow.
QPoint offsetCell(const QPoint& cell, long long dx, long long dy)
{
    return QPoint(clampToInt(cell.x() + dx), clampToInt(cell.y() + dy));
}

} // namespace

bool DatabasePixelMatrixContext::getFixtureLayout(Archive::ObjectId fixtureId, FixtureLayout& layout) const
{
    try {
        const Archive::ConstObjectPtr<FixtureElements> fixture(
            Archive::getFromContext(FixtureElements::FixtureArrayId, fixtureId, m_databaseId));
        if (!fixture)
            return false;
        layout = FixtureLayout();
        layout.elementIds = fixture->getElementIds();
        std::vector<std::uint32_t> orderedIds;
        std::vector<std::uint8_t> flags;
        if (fixture->getPixelLayout(m_databaseId, orderedIds, flags, layout.area, layout.pixelPositions)) {
            layout.elementIds = std::move(orderedIds);
            layout.elementFlags = std::move(flags);
        }
        return true;
    } catch (const Archive::archive_exception&) {
        return false; // no such database or array
    }
}

void PixmatFixtureInfo::load(Archive::InStream& in)
{
    in >> fixture >> element >> position >> rotation;
    fixelPositions.clear();
    positionsStale = true;
}

void PixmatFixtureInfo::save(Archive::OutStream& out) const
{
    out << static_cast<quint32>(fixture) << static_cast<quint32>(element) << position
        << static_cast<quint16>(rotation);
}

const std::vector<QPoint>& PixmatFixtureInfo::getFixelPositions(const PixelMatrixContext& context) const
{
    if (positionsStale)
        cacheFixelPositions(context);
    return fixelPositions;
}

const std::vector<QPoint>& PixmatFixtureInfo::getFixelPositions(Archive::DatabaseId databaseId) const
{
    return getFixelPositions(DatabasePixelMatrixContext(databaseId));
}

void PixmatFixtureInfo::cacheFixelPositions(const PixelMatrixContext& context) const
{
    std::vector<QPoint> cells;
    if (!isWholeFixture()) {
        cells.push_back(position);
    } else {
        PixelMatrixContext::FixtureLayout layout;
        if (context.getFixtureLayout(fixture, layout)) {
            const double width = layout.area.width();
            const double height = layout.area.height();
            const double radians = rotation * std::numbers::pi / 180.0;
            double s = std::sin(radians);
            double c = std::cos(radians);
            const double larger = std::max(std::fabs(s), std::fabs(c));
            s /= larger;
            c /= larger;
            if (rotation % 45 == 0) {
                s = nearest(s);
                c = nearest(c);
            }
            cells.reserve(layout.pixelPositions.size());
            for (const QPoint& pixel : layout.pixelPositions) {
                const double u = pixel.x() / 65536.0 + 0.5 - width / 2;
                const double v = pixel.y() / 65536.0 + 0.5 - height / 2;
                const double column = nearest(u * c - v * s + width / 2 - 0.49);
                const double row = nearest(u * s + v * c + height / 2 - 0.49);
                cells.push_back(offsetCell(position, static_cast<long long>(column), static_cast<long long>(row)));
            }
        }
    }
    fixelPositions = std::move(cells);
    positionsStale = false;
}

void PixmatFixtureInfo::moveBy(const QPoint& offset)
{
    position = offsetCell(position, offset.x(), offset.y());
    for (QPoint& cell : fixelPositions)
        cell = offsetCell(cell, offset.x(), offset.y());
}

QRect PixmatFixtureInfo::getBoundingRect() const
{
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    for (const QPoint& cell : fixelPositions) {
        left = std::min(left, cell.x());
        top = std::min(top, cell.y());
        right = std::max(right, cell.x());
        bottom = std::max(bottom, cell.y());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool PixmatFixtureInfo::equals(const PixmatFixtureInfo& other, const PixelMatrixContext& context) const
{
    return fixture == other.fixture && element == other.element && position == other.position
           && rotation == other.rotation && getFixelPositions(context) == other.getFixelPositions(context);
}

void PixelMatrix::load(Archive::InStream& in)
{
    if (in.version >= 300)
        Archive::readRecord(in, userId);
    else
        in >> userId.userName >> userId.userNumber;
    in >> m_size;

    m_contents.clear();
    in.beginTag(Archive::TagSet);
    const quint32 count = in.readCount(MinStoredContentSize);
    for (quint32 i = 0; i < count; ++i) {
        PixmatFixtureInfo content;
        Archive::readRecord(in, content);
        m_contents.emplace(content.getKey(), content); // the first of two equal keys wins
    }
    in.endTag(Archive::TagSet);

    if (in.version >= 26)
        in >> m_storedWord;

    m_insideCells.clear();
    m_outsideCells.clear();
    m_cacheSize = QSize();
    m_pixelElementCount = 0;
}

void PixelMatrix::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << m_size;
    out.beginTag(Archive::TagSet, true);
    out << static_cast<quint32>(m_contents.size());
    for (const auto& [key, content] : m_contents)
        Archive::writeRecord(out, content);
    out.endTag(Archive::TagSet);
    out << static_cast<quint32>(m_storedWord);
}

std::unique_ptr<Archive::ObjectBase> PixelMatrix::clone() const
{
    return std::make_unique<PixelMatrix>(*this);
}

template <class F>
void PixelMatrix::forEachCell(const PixmatFixtureInfo& content, const PixelMatrixContext& context, F&& f) const
{
    PixelMatrixContext::FixtureLayout scratch;
    const PixelMatrixContext::FixtureLayout* found = context.findFixtureLayout(content.fixture, scratch);
    const bool known = found != nullptr;
    const PixelMatrixContext::FixtureLayout& layout = known ? *found : scratch;
    auto flagged = [&](std::size_t index) {
        return index < layout.elementFlags.size()
               && (layout.elementFlags[index] & PixelMatrixContext::PixelElementFlag) != 0;
    };
    if (!content.isWholeFixture()) {
        std::size_t index = layout.elementIds.size();
        if (known) {
            const auto found = std::find(layout.elementIds.begin(), layout.elementIds.end(), content.element);
            index = static_cast<std::size_t>(found - layout.elementIds.begin());
        }
        f(content.position, content.element, flagged(index));
        return;
    }
    const std::vector<QPoint>& cells = content.getFixelPositions(context);
    const std::size_t count = std::min(cells.size(), layout.elementIds.size());
    for (std::size_t i = 0; i < count; ++i)
        f(cells[i], layout.elementIds[i], flagged(i));
}

bool PixelMatrix::isInside(const QPoint& cell) const
{
    return cell.x() >= 0 && cell.x() < m_cacheSize.width() && cell.y() >= 0 && cell.y() < m_cacheSize.height();
}

void PixelMatrix::cacheContent(const PixmatFixtureInfo& content, const PixelMatrixContext& context,
                               const ElementFilter& filter)
{
    forEachCell(content, context, [&](const QPoint& cell, std::uint32_t element, bool pixel) {
        if (filter && !filter(element))
            return;
        CellMap& cells = isInside(cell) ? m_insideCells : m_outsideCells;
        cells[cell].emplace_back(content.fixture, element);
        if (pixel)
            ++m_pixelElementCount;
    });
}

void PixelMatrix::uncacheContent(const PixmatFixtureInfo& content, const PixelMatrixContext& context)
{
    forEachCell(content, context, [&](const QPoint& cell, std::uint32_t element, bool pixel) {
        CellMap& cells = isInside(cell) ? m_insideCells : m_outsideCells;
        const auto entry = cells.find(cell);
        if (entry == cells.end())
            return;
        auto& pairs = entry->second;
        const auto pair = std::find(pairs.begin(), pairs.end(), ElementPair(content.fixture, element));
        if (pair == pairs.end())
            return;
        pairs.erase(pair);
        if (pairs.empty())
            cells.erase(entry);
        if (pixel)
            --m_pixelElementCount;
    });
}

void PixelMatrix::refile()
{
    CellMap inside;
    CellMap outside;
    for (CellMap* from : {&m_insideCells, &m_outsideCells}) {
        for (auto& [cell, pairs] : *from) {
            const bool in = cell.x() >= 0 && cell.x() < m_size.width() && cell.y() >= 0 && cell.y() < m_size.height();
            (in ? inside : outside).emplace(cell, std::move(pairs));
        }
    }
    m_insideCells = std::move(inside);
    m_outsideCells = std::move(outside);
    m_cacheSize = m_size;
}

void PixelMatrix::setSize(const QSize& size)
{
    m_size = size;
    refile();
}

void PixelMatrix::addFixture(const PixmatFixtureInfo& content, const PixelMatrixContext& context)
{
    const auto [it, inserted] = m_contents.emplace(content.getKey(), content);
    if (inserted)
        cacheContent(it->second, context);
}

void PixelMatrix::removeFixture(const PixelMatrixContentKey& key, const PixelMatrixContext& context)
{
    const auto found = m_contents.find(key);
    if (found == m_contents.end())
        return;
    uncacheContent(found->second, context);
    m_contents.erase(found);
}

void PixelMatrix::moveFixtures(const std::vector<PixelMatrixContentKey>& keys, const QPoint& offset,
                               const PixelMatrixContext& context)
{
    for (const PixelMatrixContentKey& key : keys) {
        const auto found = m_contents.find(key);
        if (found == m_contents.end())
            continue;
        PixmatFixtureInfo& content = found->second;
        uncacheContent(content, context);
        content.moveBy(offset);
        cacheContent(content, context);
        content.markPositionsStale();
    }
}

void PixelMatrix::setFixtureRotation(const PixelMatrixContentKey& key, std::uint16_t degrees,
                                     const PixelMatrixContext& context)
{
    const auto found = m_contents.find(key);
    if (found == m_contents.end())
        return;
    PixmatFixtureInfo& content = found->second;
    if (content.getFixelPositions(context).size() <= 1)
        return;
    uncacheContent(content, context);
    content.rotation = degrees;
    content.markPositionsStale();
    cacheContent(content, context);
}

std::vector<PixmatFixtureInfo> PixelMatrix::getFixture(const PixelMatrixContentKey& key) const
{
    std::vector<PixmatFixtureInfo> found;
    const auto first = m_contents.lower_bound(PixelMatrixContentKey{key.fixture, 0});
    for (auto it = first; it != m_contents.end() && it->first.fixture == key.fixture; ++it) {
        if (it->second.element == key.element || !it->second.isWholeFixture())
            found.push_back(it->second);
    }
    return found;
}

PixmatFixtureInfo PixelMatrix::getFixtureInfo(const PixelMatrixContentKey& key) const
{
    const auto found = m_contents.find(key);
    return found == m_contents.end() ? PixmatFixtureInfo() : found->second;
}

QRect PixelMatrix::getContentsBoundingRect() const
{
    bool any = false;
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    for (const auto& [key, content] : m_contents) {
        if (content.getCachedFixelPositions().empty())
            continue;
        const QRect r = content.getBoundingRect();
        if (!any) {
            left = r.left();
            top = r.top();
            right = r.right();
            bottom = r.bottom();
            any = true;
        } else {
            left = std::min(left, r.left());
            top = std::min(top, r.top());
            right = std::max(right, r.right());
            bottom = std::max(bottom, r.bottom());
        }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void PixelMatrix::fitToRect(const QRect& rect, const PixelMatrixContext& context)
{
    if (rect.topLeft() != QPoint(0, 0)) {
        std::vector<PixelMatrixContentKey> keys;
        keys.reserve(m_contents.size());
        for (const auto& [key, content] : m_contents)
            keys.push_back(key);
        moveFixtures(keys, -rect.topLeft(), context);
    }
    const long long width = static_cast<long long>(rect.right()) - rect.left() + 1;
    const long long height = static_cast<long long>(rect.bottom()) - rect.top() + 1;
    setSize(QSize(clampToInt(width), clampToInt(height)));
}

void PixelMatrix::clear()
{
    m_size = QSize(-1, -1);
    m_contents.clear();
    m_insideCells.clear();
    m_outsideCells.clear();
    m_cacheSize = m_size;
    m_pixelElementCount = 0;
}

void PixelMatrix::getFixelContents(Pellin::Bitvector& elements, const PixelMatrixContext& context)
{
    if (m_cacheSize != m_size)
        buildCache(context);
    for (const auto& [cell, pairs] : m_insideCells) {
        for (const ElementPair& pair : pairs)
            Pellin::safeBitvectorSet(elements, pair.second, false);
    }
}

void PixelMatrix::buildCache(const PixelMatrixContext& context, const ElementFilter& filter)
{
    m_insideCells.clear();
    m_outsideCells.clear();
    m_pixelElementCount = 0;
    m_cacheSize = m_size;
    for (const auto& [key, content] : m_contents)
        cacheContent(content, context, filter);
}

namespace Tarnel {

QString getPixelMatrixName(std::uint32_t objectId, bool* madeUp, Archive::DatabaseId databaseId)
{
    if (objectId == 0xFFFFFFFFu)
        return QString();
    Archive::ConstObjectPtr<PixelMatrix> matrix;
    try {
        matrix = Archive::get(PixelMatrix::_getArrayId(), objectId, databaseId);
    } catch (const Archive::archive_exception&) {
        return QString();
    }
    if (!matrix)
        return QString();
    const bool unnamed = matrix->getUserName().isEmpty();
    if (madeUp)
        *madeUp = unnamed;
    if (!unnamed)
        return matrix->getUserName();
    return QCoreApplication::translate("PixelMatrix", "Pixel Matrix") + QLatin1Char(' ')
           + QString::number(matrix->getUserNumber());
}

void buildPixelMatrixCaches(Archive::DatabaseId databaseId, const PixelMatrix::ElementFilter& filter)
{
    const DatabasePixelMatrixContext context(databaseId);
    Archive::ArrayIterator it = Archive::getIteratorFromContext(PixelMatrix::_getArrayId(), databaseId);
    while (it.next()) {
        const Archive::ObjectPtr<PixelMatrix> matrix(
            Archive::getMod(PixelMatrix::_getArrayId(), it.getObjectId(), databaseId));
        if (matrix)
            matrix->buildCache(context, filter);
    }
}

} // namespace Tarnel
