#include "model/core/compositions.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/legacy_core_data.h"

#include <QVariant>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// A stored instance entry: key byte, begin tag, point, flags.
constexpr quint64 MinStoredInstanceSize = 1 + 2 + 16 + 1;
// A stored target entry: type byte, begin tag, size, rotation, position and the list's tag and count.
constexpr quint64 MinStoredTargetSize = 1 + 2 + 8 + 4 + 16 + 2 + 4;

// Bytes per row of the 8-bit mask of a width (rows padded to 4 bytes), and
// the bytes of the whole mask; 0 for a target of no size.
quint64 maskRowBytes(int width)
{
    return width > 0 ? ((quint64(width) * 8 + 31) / 8) & ~quint64(3) : 0;
}

quint64 maskByteCount(const QSize& size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return 0;
    return maskRowBytes(size.width()) * quint64(size.height());
}

void readUserId(Archive::InStream& in, UserObjectId& id, bool numberFirst)
{
    if (in.version >= 300) {
        Archive::readRecord(in, id);
    } else if (numberFirst) {
        in >> id.userNumber >> id.userName;
    } else {
        in >> id.userName >> id.userNumber;
    }
}

void readInstances(Archive::InStream& in, std::map<std::uint8_t, ContentTargetInstance>& instances)
{
    instances.clear();
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinStoredInstanceSize);
    for (quint32 i = 0; i < count; ++i) {
        quint8 key = 0;
        in >> key;
        ContentTargetInstance instance;
        Archive::readRecord(in, instance);
        instances[key] = instance;
    }
    in.endTag(Archive::TagMap);
}

} // namespace

void OutputMask::load(Archive::InStream& in)
{
    load(in, QSize());
}

void OutputMask::load(Archive::InStream& in, const QSize& size)
{
    in >> kind >> flag;
    if (kind == ImageMask) {
        if (in.version >= 178)
            in >> image;
        in >> fileName;
    } else if (kind == ParameterMask) {
        in >> parameter1 >> parameter2;
    }
    pixels = Image();
    if (kind != ParameterMask && kind != ImageMask)
        return;

    const quint64 bytes = maskByteCount(size);
    if (bytes == 0)
        return;
    // The mask cannot be larger than what is left of the stream.
    in.checkCount(bytes, 1);
    Image mask(size.width(), size.height(), Image::FormatGrayscale8);
    if (mask.isNull() || quint64(mask.byteCount()) != bytes)
        throw std::runtime_error("Error reading from file");
    in.readRaw(reinterpret_cast<char*>(mask.bits()), static_cast<qint64>(bytes));
    pixels = mask;
}

void OutputMask::saveFields(Archive::OutStream& out) const
{
    out << kind << flag;
    if (kind == ImageMask)
        out << image << fileName;
    else if (kind == ParameterMask)
        out << parameter1 << parameter2;
}

void OutputMask::save(Archive::OutStream& out) const
{
    saveFields(out);
    if ((kind == ParameterMask || kind == ImageMask) && pixels.byteCount() > 0)
        out.writeRaw(reinterpret_cast<const char*>(pixels.bits()), pixels.byteCount());
}

void OutputMask::save(Archive::OutStream& out, const QSize& targetSize) const
{
    saveFields(out);
    if (kind != ParameterMask && kind != ImageMask)
        return;
    const quint64 bytes = maskByteCount(targetSize);
    if (bytes == 0)
        return;
    if (pixels.getFormat() == Image::FormatGrayscale8 && pixels.getWidth() == targetSize.width()
        && pixels.getHeight() == targetSize.height() && quint64(pixels.byteCount()) == bytes) {
        out.writeRaw(reinterpret_cast<const char*>(pixels.bits()), static_cast<qint64>(bytes));
        return;
    }
    // A mask of another size (the target was resized): write what a loader of
    // this target reads, so the stream stays readable.
    const quint64 rowBytes = maskRowBytes(targetSize.width());
    std::vector<char> buffer(static_cast<std::size_t>(bytes), 0);
    if (pixels.getFormat() == Image::FormatGrayscale8 && pixels.bits()) {
        const int rows = std::min(pixels.getHeight(), targetSize.height());
        const quint64 copy = std::min<quint64>(rowBytes, quint64(std::min(pixels.getWidth(), targetSize.width())));
        for (int y = 0; y < rows; ++y)
            std::memcpy(buffer.data() + quint64(y) * rowBytes, pixels.bits() + qint64(y) * pixels.bytesPerLine(),
                        static_cast<std::size_t>(copy));
    }
    out.writeRaw(buffer.data(), static_cast<qint64>(bytes));
}

void OutputMask::loadRecord(Archive::InStream& in, const QSize& targetSize)
{
    in.beginTag(_getClassTag());
    load(in, targetSize);
    in.endTag(_getClassTag());
}

void OutputMask::saveRecord(Archive::OutStream& out, const QSize& targetSize) const
{
    out.beginTag(_getClassTag(), true);
    save(out, targetSize);
    out.endTag(_getClassTag());
}

void OutputMask::clear()
{
    kind = NoMask;
    parameter1 = 0;
    parameter2 = 0;
    fileName.clear();
    image = QUuid();
    pixels = Image();
}

void HmzTargetBase::loadGeometry(Archive::InStream& in, bool turns)
{
    qint32 storedRotation = 0;
    in >> size >> storedRotation >> position;
    rotation = turns && in.version <= 149
                   ? static_cast<std::int32_t>(static_cast<std::uint32_t>(storedRotation) * 360u)
                   : storedRotation;
    if (in.version <= 174) {
        // Older archives placed targets by their corner rather than their centre.
        position += QPointF(0.5, 0.5) - QPointF(size.width() * 0.5, size.height() * 0.5);
    }
}

void ContentTargetInstance::load(Archive::InStream& in)
{
    in >> point >> flags;
}

void ContentTargetInstance::save(Archive::OutStream& out) const
{
    out << point << flags;
}

void ContentTargetInstance::setFlag(std::uint8_t bits, bool on)
{
    flags = on ? static_cast<std::uint8_t>(flags | bits) : static_cast<std::uint8_t>(flags & ~bits);
}

void ContentTarget::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    loadGeometry(in, true);
    if (v >= 120) {
        in >> firstSwitch >> secondSwitch;
        if (v >= 176)
            in >> value;
        if (v >= 300)
            in >> setting;
        if (v >= 174)
            mask.loadRecord(in, size);
    }
    readInstances(in, instances);
}

void ContentTarget::save(Archive::OutStream& out) const
{
    out << size << static_cast<qint32>(rotation) << position;
    out << firstSwitch << secondSwitch << static_cast<quint32>(value) << setting;
    mask.saveRecord(out, size);
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(instances.size());
    for (const auto& [key, instance] : instances) {
        out << key;
        Archive::writeRecord(out, instance);
    }
    out.endTag(Archive::TagMap);
}

int ContentTarget::addInstance()
{
    for (int key = 0; key < MaxInstances; ++key) {
        if (instances.count(static_cast<std::uint8_t>(key)) == 0) {
            instances.emplace(static_cast<std::uint8_t>(key), ContentTargetInstance());
            return key;
        }
    }
    return -1;
}

bool ContentTarget::insertInstance(int key, const ContentTargetInstance& instance)
{
    if (key < 0 || key > 255)
        return false;
    return instances.emplace(static_cast<std::uint8_t>(key), instance).second;
}

void ContentTarget::removeInstance(int key)
{
    if (key >= 0 && key <= 255)
        instances.erase(static_cast<std::uint8_t>(key));
}

bool ContentTarget::exists(int key) const
{
    return key >= 0 && key <= 255 && instances.count(static_cast<std::uint8_t>(key)) != 0;
}

const ContentTargetInstance* ContentTarget::getInstance(int key) const
{
    if (key < 0 || key > 255)
        return nullptr;
    const auto found = instances.find(static_cast<std::uint8_t>(key));
    return found == instances.end() ? nullptr : &found->second;
}

ContentTargetInstance* ContentTarget::getInstance(int key)
{
    return const_cast<ContentTargetInstance*>(std::as_const(*this).getInstance(key));
}

int ContentTarget::find_first() const
{
    return instances.empty() ? -1 : instances.begin()->first;
}

int ContentTarget::find_last() const
{
    return instances.empty() ? -1 : instances.rbegin()->first;
}

int ContentTarget::find_next(int key) const
{
    for (const auto& [k, instance] : instances) {
        if (k > key)
            return k;
    }
    return -1;
}

int ContentTarget::find_prev(int key) const
{
    for (auto it = instances.rbegin(); it != instances.rend(); ++it) {
        if (it->first < key)
            return it->first;
    }
    return -1;
}

void Composition::load(Archive::InStream& in)
{
    readUserId(in, userId, false);
    in >> m_controller;
    m_targets.clear();
    if (in.version >= 62) {
        in.beginTag(Archive::TagMap);
        const quint32 count = in.readCount(MinStoredTargetSize);
        for (quint32 i = 0; i < count; ++i) {
            quint8 type = 0;
            in >> type;
            ContentTarget target;
            Archive::readRecord(in, target);
            m_targets[type] = std::move(target);
        }
        in.endTag(Archive::TagMap);
    }
}

void Composition::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << static_cast<quint32>(m_controller);
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(m_targets.size());
    for (const auto& [type, target] : m_targets) {
        out << type;
        Archive::writeRecord(out, target);
    }
    out.endTag(Archive::TagMap);
}

std::unique_ptr<Archive::ObjectBase> Composition::clone() const
{
    return std::make_unique<Composition>(*this);
}

const ContentTarget* Composition::getContentTarget(int type) const
{
    if (type < 0 || type > 255)
        return nullptr;
    const auto found = m_targets.find(static_cast<std::uint8_t>(type));
    return found == m_targets.end() ? nullptr : &found->second;
}

ContentTarget* Composition::getContentTarget(int type)
{
    return const_cast<ContentTarget*>(std::as_const(*this).getContentTarget(type));
}

bool Composition::hasInstanceOfType(int type) const
{
    return getContentTarget(type) != nullptr;
}

bool Composition::insertTarget(int type, const ContentTarget& target)
{
    if (type < 0 || type > 255)
        return false;
    return m_targets.emplace(static_cast<std::uint8_t>(type), target).second;
}

void Composition::removeTarget(int type)
{
    if (type >= 0 && type <= 255)
        m_targets.erase(static_cast<std::uint8_t>(type));
}

std::uint8_t Composition::addInstance(int type, const QSize& size, const QPointF& point)
{
    if (type < 0 || type > 255)
        return NoInstance;
    ContentTarget* target = getContentTarget(type);
    if (!target) {
        ContentTarget made;
        made.size = size;
        target = &m_targets.emplace(static_cast<std::uint8_t>(type), made).first->second;
    }
    const int key = target->addInstance();
    if (key < 0)
        return NoInstance;
    target->getInstance(key)->point = point;
    return instanceId(type, key);
}

void Composition::removeInstance(std::uint8_t id)
{
    ContentTarget* target = getContentTarget(id >> 4);
    if (!target)
        return;
    target->removeInstance(id & 0x0F);
    if (target->instances.empty())
        m_targets.erase(static_cast<std::uint8_t>(id >> 4));
}

bool Composition::exists(std::uint8_t id) const
{
    const ContentTarget* target = getContentTarget(id >> 4);
    return target && target->exists(id & 0x0F);
}

std::uint8_t Composition::find_first() const
{
    for (const auto& [type, target] : m_targets) {
        if (!target.instances.empty())
            return instanceId(type, target.find_first());
    }
    return NoInstance;
}

std::uint8_t Composition::find_last() const
{
    for (auto it = m_targets.rbegin(); it != m_targets.rend(); ++it) {
        if (!it->second.instances.empty())
            return instanceId(it->first, it->second.find_last());
    }
    return NoInstance;
}

std::uint8_t Composition::find_next(std::uint8_t id) const
{
    const auto current = m_targets.find(static_cast<std::uint8_t>(id >> 4));
    if (current == m_targets.end())
        return NoInstance;
    const int next = current->second.find_next(id & 0x0F);
    if (next >= 0)
        return instanceId(current->first, next);
    for (auto it = std::next(current); it != m_targets.end(); ++it) {
        if (!it->second.instances.empty())
            return instanceId(it->first, it->second.find_first());
    }
    return NoInstance;
}

std::uint8_t Composition::find_prev(std::uint8_t id) const
{
    const auto current = m_targets.find(static_cast<std::uint8_t>(id >> 4));
    if (current == m_targets.end())
        return NoInstance;
    const int previous = current->second.find_prev(id & 0x0F);
    if (previous >= 0)
        return instanceId(current->first, previous);
    for (auto it = std::make_reverse_iterator(current); it != m_targets.rend(); ++it) {
        if (!it->second.instances.empty())
            return instanceId(it->first, it->second.find_last());
    }
    return NoInstance;
}

int Composition::contentTargetInstanceCount() const
{
    int count = 0;
    for (const auto& [type, target] : m_targets)
        count += static_cast<int>(target.instances.size());
    return count;
}

void Adjustment::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    readUserId(in, userId, true);
    in >> controller >> point;
    loadGeometry(in, false);
    if (v >= 174) {
        mask.loadRecord(in, size);
    } else {
        quint32 first = 0;
        quint32 second = 0;
        in >> first >> second;
        if (first != 0 || second != 0) {
            // The older mask form is converted by the project upgrade.
            bool ok = false;
            const uint id = in.getOOBData(Archive::OOBObjectId).toUInt(&ok);
            auto legacy = LegacyCoreData::fromStream(in);
            if (legacy && ok)
                legacy->addOldMaskAdjustment(id);
        }
    }
    for (float& factor : factors)
        in >> factor;
    if (v >= 300)
        in >> adjustmentSwitch;
}

void Adjustment::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << static_cast<quint32>(controller) << point << size << static_cast<qint32>(rotation) << position;
    mask.saveRecord(out, size);
    for (float factor : factors)
        out << factor;
    out << adjustmentSwitch;
}

std::unique_ptr<Archive::ObjectBase> Adjustment::clone() const
{
    return std::make_unique<Adjustment>(*this);
}
