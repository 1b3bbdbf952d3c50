#include "text_utils/dali_device_summary.h"

#include "dali/dali_texts.h"
#include "model/interfaces/dali_device_instances.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <bitset>
#include <map>
#include <utility>

namespace TextUtils {

namespace {

constexpr std::uint8_t NoInstanceType = 255;

// What the text depends on: the application-controller flag and the set of
// instance types. Equal descriptions give equal keys, and the cache cannot
// outgrow the 2 x 256 type sets however many devices are discovered.
struct SummaryKey
{
    bool applicationController = false;
    std::bitset<256> types;

    bool operator<(const SummaryKey& other) const
    {
        if (applicationController != other.applicationController)
            return other.applicationController;
        for (std::size_t n = 0; n < types.size(); ++n) {
            if (types[n] != other.types[n])
                return other.types[n];
        }
        return false;
    }
};

QString summaryText(const SummaryKey& key)
{
    QStringList names;
    for (std::size_t type = 0; type < key.types.size(); ++type) {
        if (key.types[type] && type != NoInstanceType)
            names.append(Dali::Part103::instanceTypeText(static_cast<std::uint32_t>(type)));
    }
    std::sort(names.begin(), names.end());
    if (key.applicationController)
        names.prepend(QCoreApplication::translate("DaliDeviceInstances", "Application Controller"));
    if (names.isEmpty())
        return QCoreApplication::translate("DaliDeviceInstances", "Unknown");
    return names.join(QLatin1String(" + "));
}

} // namespace

const QString& daliDeviceInstancesText(const DaliDeviceInstances& description)
{
    // std::map keeps its entries in place, so the returned references stay valid.
    static std::map<SummaryKey, QString> cache;
    SummaryKey key;
    key.applicationController = description.isApplicationController();
    for (const auto& [number, instance] : description.getInstances())
        key.types.set(instance.instanceType);
    auto found = cache.find(key);
    if (found == cache.end())
        found = cache.emplace(key, summaryText(key)).first;
    return found->second;
}

} // namespace TextUtils
