/*
 * Loads, saves and edits a target's geometry, switches, mask and keyed instances. Loading follows
 * the stream version, while saving writes the newest form, so the field order of the two must
 * agree. The instance methods take an int key and share one sorted map, which gives the searches
 * their order.
 */
#include "model/core/content_target.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/content_target_instance.h"
#include "model/core/legacy_core_data.h"

namespace {

// A stored instance entry: key byte, begin tag, point, flags.
constexpr quint64 MinStoredInstanceSize = 1 + 2 + 16 + 1;

// Replaces the whole map. A key stored twice keeps its last instance.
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

void ContentTarget::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    loadGeometry(in, true);
    // Fields come in stream order, not in order of the version that added them: a version 175
    // stream has a mask but no value. Streams before 120 go straight from geometry to instances.
    if (v >= 120) {
        in >> firstSwitch >> secondSwitch;
        if (v >= 176)
            in >> value;
        if (v >= 300)
            in >> setting;
        // Reading the mask takes size, so the geometry has to be loaded first.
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
    // Fills gaps first: with keys 0 and 2 in use, the new instance gets key 1.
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
    // Tested before the cast, which would turn 256 into key 0.
    if (key < 0 || key > 255)
        return false;
    // emplace leaves an instance already under the key unchanged and reports false.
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
    // Casting const away is allowed here, since this overload runs on a non-const target.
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
    // The key itself need not exist, so -1 finds the first instance.
    for (const auto& [k, instance] : instances) {
        if (k > key)
            return k;
    }
    return -1;
}

int ContentTarget::find_prev(int key) const
{
    // Walks down from the largest key: with keys 1 and 4, 4 gives 1 and 1 gives -1.
    for (auto it = instances.rbegin(); it != instances.rend(); ++it) {
        if (it->first < key)
            return it->first;
    }
    return -1;
}
