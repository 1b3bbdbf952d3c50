#include "model/programming/fixture.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/legacy_core_data.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"
#include "model/programming/legacy_programming_data.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <QString>

namespace {

// The smallest stored forms, to bound counts read from a stream.
constexpr quint64 MinIdSize = 4;
constexpr quint64 MinPatchMapEntrySize = 2 + 3;
constexpr quint64 MinUidSize = 8;
constexpr quint64 MinStringEntrySize = 4 + 4;
constexpr quint64 MinRangeNameSize = 2 + 8 + 4;
constexpr quint64 MinPatchRecordSize = 2 + 12;

// An object as the calling thread's transaction sees it; empty without a
// current database or when the object is absent or of another class.
template <class T>
Archive::ConstObjectPtr<T> lookUp(Archive::ObjectId objectId)
{
    if (objectId == Archive::INVALID_OBJECT || Archive::getCurrentDatabase() == Archive::NO_ID)
        return {};
    try {
        return Archive::ConstObjectPtr<T>(Archive::getFromContext(T::_getArrayId(), objectId));
    } catch (const Archive::archive_exception&) {
        return {};
    }
}

std::vector<std::uint32_t> readIds(Archive::InStream& in)
{
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(MinIdSize);
    std::vector<std::uint32_t> ids;
    ids.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        quint32 id = 0;
        in >> id;
        ids.push_back(id);
    }
    in.endTag(Archive::TagVector);
    return ids;
}

void writeIds(Archive::OutStream& out, const std::vector<std::uint32_t>& ids)
{
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(ids.size());
    for (std::uint32_t id : ids)
        out << static_cast<quint32>(id);
    out.endTag(Archive::TagVector);
}

} // namespace

// ---- fixtures ----

void Fixture::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    const Archive::ObjectId id = LegacyCoreData::loadingObjectId(in);
    const std::shared_ptr<LegacyProgrammingData> legacy = LegacyProgrammingData::fromStream(in);
    // Old archives marked DALI fixtures apart; their settings follow at the end.
    bool daliInStream = false;

    if (v >= 300) {
        Archive::readRecord(in, userId);
    } else {
        quint16 number = 0;
        QString name;
        in >> number >> name;
        userId.userNumber = number;
        userId.userName = name;
    }

    if (v >= 62) {
        in >> m_modelId;
    } else {
        auto spec = std::make_shared<FixtureModelSpec>();
        Archive::readRecord(in, *spec);
        m_modelId = Archive::INVALID_OBJECT;
        m_dimmerCurve = static_cast<DimmerCurveId>(spec->defaultDimmerCurve);
        daliInStream = spec->modelClass == FixtureModelSpec::ClassDali;
        if (legacy) {
            if (daliInStream)
                legacy->addDaliFixture(id);
            legacy->addFixtureSpec(id, std::move(spec));
        }
    }

    m_elementIds = readIds(in);
    m_visibleElementIds = readIds(in);

    if (v <= 61) {
        std::map<std::uint32_t, QString> strings;
        in.beginTag(Archive::TagMap);
        const quint32 count = in.readCount(MinStringEntrySize);
        for (quint32 i = 0; i < count; ++i) {
            quint32 key = 0;
            QString text;
            in >> key >> text;
            strings[key] = text;
        }
        in.endTag(Archive::TagMap);
        if (legacy)
            legacy->addFixtureStringMap(id, std::move(strings));
    }

    in.beginTag(Archive::TagVector);
    quint32 count = in.readCount(MinPatchMapEntrySize);
    std::vector<PatchMapEntry> patchMap;
    patchMap.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        PatchMapEntry entry;
        Archive::readRecord(in, entry);
        patchMap.push_back(entry);
    }
    in.endTag(Archive::TagVector);
    m_patchMap = std::move(patchMap);

    if (v >= 300 && v <= 503) {
        quint32 retired = 0;
        in >> retired;
    }

    in >> m_maxIntensity;
    if (v >= 62)
        in >> m_invertPan >> m_invertTilt;
    in >> m_swapPanTilt;

    m_rdmUids.clear();
    m_daliColourKind = NotDali;
    if (v >= 62) {
        quint16 curve = 0;
        in >> curve;
        m_dimmerCurve = static_cast<DimmerCurveId>(curve);
        if (v >= 583) {
            in.beginTag(Archive::TagVector);
            count = in.readCount(MinUidSize);
            m_rdmUids.reserve(count);
            for (quint32 i = 0; i < count; ++i) {
                quint64 uid = 0;
                in >> uid;
                m_rdmUids.push_back(uid);
            }
            in.endTag(Archive::TagVector);
        }
        if (v <= 379) {
            bool dali = false;
            in >> dali;
            if (dali) {
                daliInStream = true;
                if (legacy)
                    legacy->addDaliFixture(id);
            }
        } else {
            in >> m_daliColourKind;
            if (m_daliColourKind != NotDali)
                Archive::readRecord(in, m_daliProperties);
        }
    }

    if (daliInStream || (legacy && legacy->isDaliFixture(id)))
        Archive::readRecord(in, m_daliProperties);

    if (v >= 300)
        in >> m_fixtureOrder;
}

void Fixture::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << static_cast<quint32>(m_modelId);
    writeIds(out, m_elementIds);
    writeIds(out, m_visibleElementIds);

    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(m_patchMap.size());
    for (const PatchMapEntry& entry : m_patchMap)
        Archive::writeRecord(out, entry);
    out.endTag(Archive::TagVector);

    out << m_maxIntensity << m_invertPan << m_invertTilt << m_swapPanTilt;
    out << static_cast<quint16>(m_dimmerCurve);

    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(m_rdmUids.size());
    for (std::uint64_t uid : m_rdmUids)
        out << static_cast<quint64>(uid);
    out.endTag(Archive::TagVector);

    out << m_daliColourKind;
    if (m_daliColourKind != NotDali)
        Archive::writeRecord(out, m_daliProperties);
    out << m_fixtureOrder;
}

void Fixture::takeModelSettings(const FixtureModel& model)
{
    m_patchMap = model.getPatchMapEntries();
    m_dimmerCurve = static_cast<DimmerCurveId>(model.getSpec().defaultDimmerCurve);
}

bool Fixture::initialiseFromModel(Archive::ObjectId modelId)
{
    const auto model = lookUp<FixtureModel>(modelId);
    if (!model)
        return false;
    m_modelId = modelId;
    userId.setUserName(model->getSpec().displayName());
    takeModelSettings(*model);
    m_elementIds.clear();
    m_visibleElementIds.clear();
    for (const FixtureModelElement& modelElement : model->getElements()) {
        auto element = std::make_shared<FixtureElement>();
        element->setFixture(getObjectId(), modelElement.elementIndex);
        Archive::ObjectId elementId = Archive::INVALID_OBJECT;
        Archive::addObject(FixtureElement::_getArrayId(), elementId, Archive::PointerBase(element));
        m_elementIds.push_back(elementId);
        if (!modelElement.isHidden())
            m_visibleElementIds.push_back(elementId);
    }
    return true;
}

bool Fixture::setModel(Archive::ObjectId modelId)
{
    const auto model = lookUp<FixtureModel>(modelId);
    if (!model)
        return false;
    m_modelId = modelId;
    m_daliColourKind = model->getDaliColourKind();
    if (userId.userName.isEmpty())
        userId.setUserName(model->getSpec().displayName());
    takeModelSettings(*model);
    for (std::uint32_t elementId : m_elementIds) {
        const Archive::ObjectPtr<FixtureElement> element(Archive::getMod(FixtureElement::_getArrayId(), elementId));
        if (element)
            element->clearRangeNames();
    }
    return true;
}

bool Fixture::changeModel(Archive::ObjectId modelId)
{
    if (!lookUp<FixtureModel>(modelId))
        return false;
    if (const auto current = lookUp<FixtureModel>(m_modelId)) {
        if (userId.userName == current->getSpec().displayName())
            userId.userName.clear();
    }
    return setModel(modelId);
}

void Fixture::copySettingsFrom(const Fixture& other)
{
    userId.userName = other.userId.userName;
    if (other.m_daliColourKind != NotDali) {
        m_daliProperties = other.m_daliProperties;
        return;
    }
    m_maxIntensity = other.m_maxIntensity;
    m_dimmerCurve = other.m_dimmerCurve;
    m_invertPan = other.m_invertPan;
    m_invertTilt = other.m_invertTilt;
    m_swapPanTilt = other.m_swapPanTilt;
    const std::size_t shared = std::min(m_elementIds.size(), other.m_elementIds.size());
    for (std::size_t i = 0; i < shared; ++i) {
        const auto source = lookUp<FixtureElement>(other.m_elementIds[i]);
        if (!source)
            continue;
        const Archive::ObjectPtr<FixtureElement> element(
            Archive::getMod(FixtureElement::_getArrayId(), m_elementIds[i]));
        if (element)
            element->setRangeNameMap(source->getRangeNameMap());
    }
}

FixOrGroupKey Fixture::getFixOrGroupKey() const
{
    const auto id = static_cast<std::uint16_t>(getObjectId());
    if (m_daliColourKind == NotDali)
        return FixOrGroupKey::makeFixture(id);
    // The same bytes as a key of an element by index: the colour kind stands in byte 3.
    return FixOrGroupKey::makeElementByIndex(id, m_daliColourKind);
}

int Fixture::indexOfElement(Archive::ObjectId elementId) const
{
    const auto it = std::find(m_elementIds.begin(), m_elementIds.end(), elementId);
    return it == m_elementIds.end() ? -1 : static_cast<int>(it - m_elementIds.begin());
}

QPoint Fixture::getElementPosition(Archive::ObjectId elementId) const
{
    const int n = indexOfElement(elementId);
    const auto model = lookUp<FixtureModel>(m_modelId);
    if (n < 0 || !model)
        return QPoint(0, 0);
    const FixtureModelSpec& spec = model->getSpec();
    // A hidden element before visible ones can put n beyond the geometry.
    if (static_cast<std::size_t>(n) >= spec.geometry.size())
        return QPoint(0, 0);
    const FixtureModelSpec::Point& point = spec.geometry[static_cast<std::size_t>(n)];
    const auto x = std::int64_t(spec.elementWidth) * point.x / 65536;
    const auto y = std::int64_t(spec.elementHeight) * point.y / 65536;
    return QPoint(static_cast<int>(x), static_cast<int>(y));
}

std::uint32_t Fixture::getChannelOffset(Archive::ObjectId elementId, std::uint64_t patchPoint) const
{
    const int n = indexOfElement(elementId);
    const auto model = lookUp<FixtureModel>(m_modelId);
    if (n < 0 || !model)
        return 0;
    const std::vector<FixtureModelElement>& elements = model->getElements();
    std::uint32_t offset = 0;
    if (m_patchMap.empty()) {
        const std::size_t before = std::min<std::size_t>(static_cast<std::size_t>(n), elements.size());
        for (std::size_t j = 0; j < before; ++j)
            offset += elements[j].getChannelCount(patchPoint, true);
        return offset;
    }
    if (static_cast<std::size_t>(n) >= m_patchMap.size())
        return 0;
    const std::uint16_t order = m_patchMap[static_cast<std::size_t>(n)].order;
    const std::size_t count = std::min(elements.size(), m_patchMap.size());
    for (std::size_t j = 0; j < count; ++j) {
        if (m_patchMap[j].order < order)
            offset += elements[j].getChannelCount(patchPoint, true);
    }
    return offset;
}

std::vector<std::uint64_t> Fixture::getPatchPoints() const
{
    std::vector<std::uint64_t> points;
    const auto model = lookUp<FixtureModel>(m_modelId);
    if (!model)
        return points;
    for (const auto& entry : model->getPatchMap())
        points.push_back(entry.first);
    return points;
}

bool Fixture::hasSingleDaliPatchPoint() const
{
    return m_daliColourKind >= 1 && m_daliColourKind <= 3 && getPatchPoints().size() == 1;
}

bool Fixture::isCorvaneFixture() const
{
    const auto model = lookUp<FixtureModel>(m_modelId);
    return model && model->getSpec().modelClass == FixtureModelSpec::ClassCorvane;
}

void Fixture::addRdmUid(std::uint64_t uid)
{
    const auto it = std::lower_bound(m_rdmUids.begin(), m_rdmUids.end(), uid);
    if (it == m_rdmUids.end() || *it != uid)
        m_rdmUids.insert(it, uid);
}

void Fixture::removeRdmUid(std::uint64_t uid)
{
    const auto it = std::lower_bound(m_rdmUids.begin(), m_rdmUids.end(), uid);
    if (it != m_rdmUids.end() && *it == uid)
        m_rdmUids.erase(it);
}

bool Fixture::hasRdmUid(std::uint64_t uid) const
{
    return std::binary_search(m_rdmUids.begin(), m_rdmUids.end(), uid);
}

// ---- fixture elements ----

void FixtureElement::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    const Archive::ObjectId id = LegacyCoreData::loadingObjectId(in);
    const std::shared_ptr<LegacyProgrammingData> legacy = LegacyProgrammingData::fromStream(in);

    in >> m_fixtureId;
    m_rangeNames.clear();
    if (v >= 62) {
        in >> m_elementIndex;
        in.beginTag(Archive::TagMap);
        const quint32 count = in.readCount(MinRangeNameSize);
        for (quint32 i = 0; i < count; ++i) {
            quint32 functionId = 0;
            quint32 rangeIndex = 0;
            QString name;
            in.beginTag(Archive::TagPair);
            in >> functionId >> rangeIndex;
            in.endTag(Archive::TagPair);
            in >> name;
            m_rangeNames[{functionId, rangeIndex}] = name;
        }
        in.endTag(Archive::TagMap);
    } else {
        auto element = std::make_shared<FixtureModelElement>();
        Archive::readRecord(in, *element);
        m_elementIndex = element->elementIndex;
        // The wheel-slot names of old elements become the element's range names.
        for (std::uint32_t functionId : {FunctionColour, FunctionColour2, FunctionGobo, FunctionGobo2}) {
            const Parameter* parameter = element->findParameter(functionId);
            if (!parameter)
                continue;
            for (std::size_t i = 0; i < parameter->ranges.size(); ++i) {
                const ParamRange& range = parameter->ranges[i];
                if (range.mode.bits == 0)
                    m_rangeNames[{functionId, static_cast<std::uint32_t>(i)}] = range.name;
            }
        }
        if (legacy)
            legacy->addFixtureModelElement(id, std::move(element));
    }

    if (v <= 361) {
        std::set<LegacyProgrammingData::PatchRecord> records;
        in.beginTag(Archive::TagSet);
        const quint32 count = in.readCount(MinPatchRecordSize);
        for (quint32 i = 0; i < count; ++i) {
            LegacyProgrammingData::PatchRecord record;
            Archive::readRecord(in, record);
            records.insert(record);
        }
        in.endTag(Archive::TagSet);
        if (legacy)
            legacy->addElementPatchRecords(id, std::move(records));
    }
}

void FixtureElement::save(Archive::OutStream& out) const
{
    out << static_cast<quint32>(m_fixtureId) << m_elementIndex;
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(m_rangeNames.size());
    for (const auto& [key, name] : m_rangeNames) {
        out.beginTag(Archive::TagPair, false);
        out << static_cast<quint32>(key.first) << static_cast<quint32>(key.second);
        out.endTag(Archive::TagPair);
        out << name;
    }
    out.endTag(Archive::TagMap);
}

void FixtureElement::setFixture(Archive::ObjectId fixtureId, std::uint16_t elementIndex)
{
    m_fixtureId = fixtureId;
    m_elementIndex = elementIndex;
}

const FixtureModelElement* FixtureElement::findModelElement(Archive::ConstObjectPtr<FixtureModel>& holder) const
{
    const auto fixture = lookUp<Fixture>(m_fixtureId);
    if (!fixture)
        return nullptr;
    holder = lookUp<FixtureModel>(fixture->getModelId());
    if (!holder || m_elementIndex >= holder->getElements().size())
        return nullptr;
    return &holder->getElements()[m_elementIndex];
}

namespace {

bool contains(const std::vector<int>& indexes, std::uint32_t index)
{
    return std::find(indexes.begin(), indexes.end(), static_cast<int>(index)) != indexes.end();
}

} // namespace

bool FixtureElement::isRangeNameable(std::uint32_t functionId, std::uint32_t rangeIndex) const
{
    Archive::ConstObjectPtr<FixtureModel> model;
    const FixtureModelElement* element = findModelElement(model);
    return element && contains(element->getNameableRanges(functionId, false), rangeIndex);
}

QString FixtureElement::getRangeName(std::uint32_t functionId, std::uint32_t rangeIndex) const
{
    Archive::ConstObjectPtr<FixtureModel> model;
    const FixtureModelElement* element = findModelElement(model);
    if (!element || !contains(element->getNameableRanges(functionId, false), rangeIndex))
        return QString();
    const QString stored = getStoredRangeName(functionId, rangeIndex);
    if (!stored.isEmpty())
        return stored;
    return element->findParameter(functionId)->ranges[rangeIndex].name;
}

bool FixtureElement::setRangeName(std::uint32_t functionId, std::uint32_t rangeIndex, const QString& name)
{
    if (!isRangeNameable(functionId, rangeIndex))
        return false;
    m_rangeNames[{functionId, rangeIndex}] = name;
    return true;
}

void FixtureElement::removeRangeName(std::uint32_t functionId, std::uint32_t rangeIndex)
{
    m_rangeNames.erase({functionId, rangeIndex});
}

std::map<std::uint32_t, QString> FixtureElement::getRangeNames(std::uint32_t functionId) const
{
    std::map<std::uint32_t, QString> names;
    for (auto it = m_rangeNames.lower_bound({functionId, 0}); it != m_rangeNames.end() && it->first.first == functionId;
         ++it)
        names[it->first.second] = it->second;
    return names;
}

QString FixtureElement::getStoredRangeName(std::uint32_t functionId, std::uint32_t rangeIndex) const
{
    const auto it = m_rangeNames.find({functionId, rangeIndex});
    return it == m_rangeNames.end() ? QString() : it->second;
}

QString FixtureElement::getRangeDisplayName(std::uint32_t functionId, std::uint32_t rangeIndex) const
{
    Archive::ConstObjectPtr<FixtureModel> model;
    const FixtureModelElement* element = findModelElement(model);
    const Parameter* parameter = element ? element->findParameter(functionId) : nullptr;
    if (!parameter || rangeIndex >= parameter->ranges.size())
        return QString();
    QString name = parameter->ranges[rangeIndex].name;
    for (int l : element->getNameableRanges(functionId, false)) {
        const QString& slotName = parameter->ranges[static_cast<std::size_t>(l)].name;
        if (!name.startsWith(slotName, Qt::CaseSensitive))
            continue;
        // An empty custom name stands for the model's, as in getRangeName.
        const QString custom = getStoredRangeName(functionId, static_cast<std::uint32_t>(l));
        if (!custom.isEmpty())
            name.replace(0, slotName.size(), custom);
        break;
    }
    return name;
}

bool Fixture::getPixelLayout(Archive::DatabaseId databaseId, std::vector<std::uint32_t>& elementIds,
                             std::vector<std::uint8_t>& elementFlags, QSize& area,
                             std::vector<QPoint>& positions) const
{
    if (m_modelId == Archive::INVALID_OBJECT)
        return false;
    Archive::ConstObjectPtr<FixtureModel> model;
    try {
        model = Archive::ConstObjectPtr<FixtureModel>(
            Archive::getFromContext(FixtureModel::_getArrayId(), m_modelId, databaseId));
    } catch (const Archive::archive_exception&) {
        return false;
    }
    if (!model)
        return false;
    const FixtureModelSpec& spec = model->getSpec();
    const std::vector<FixtureModelElement>& elements = model->getElements();
    elementIds.clear();
    elementFlags.clear();
    positions.clear();
    // The geometry holds one point per visible element, in element order.
    std::vector<std::size_t> unplaced;
    std::size_t visible = 0;
    const std::size_t count = std::min(elements.size(), m_elementIds.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (elements[i].isHidden() || visible >= spec.geometry.size()) {
            unplaced.push_back(i);
        } else {
            elementIds.push_back(m_elementIds[i]);
            elementFlags.push_back(static_cast<std::uint8_t>(elements[i].flags & 0xFF));
            positions.emplace_back(spec.geometry[visible].x, spec.geometry[visible].y);
        }
        if (!elements[i].isHidden())
            ++visible;
    }
    for (const std::size_t i : unplaced) {
        elementIds.push_back(m_elementIds[i]);
        elementFlags.push_back(static_cast<std::uint8_t>(elements[i].flags & 0xFF));
    }
    const auto [width, height] = spec.geometryExtent();
    area = QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
    return true;
}
