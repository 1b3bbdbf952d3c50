/*
 * Works out which interface features are active, in use or disabled and tells registered callbacks
 * which of them changed. Project activation and changes to the feature or usage data end in
 * update(), which stores the three new sets before it calls anyone, so a callback that queries the
 * manager sees the new state. GuiFeatureListener holds one registration for its lifetime and
 * passes on only changes to features it watches.
 */
#include "appengine/services/gui_features_manager.h"

#include "appengine/services/gui_feature_listener.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/change_signals.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"

namespace {

// Ids run from 0 to 65534, which keeps 65535 free to mean NoListener.
constexpr std::size_t MaxIds = 65535;

} // namespace

GuiFeaturesManager::GuiFeaturesManager(QObject* parent) : QObject(parent)
{
    m_freeIds.set();
}

GuiFeaturesManager::~GuiFeaturesManager() = default;

std::uint16_t GuiFeaturesManager::addListener(Callback callback, void* context)
{
    std::size_t id = m_freeIds.find_first();
    if (id == Pellin::Bitvector::npos) {
        if (m_freeIds.size() >= MaxIds)
            return NoListener;
        // The first new id equals the old size: with 0 to 31 taken, the next listener gets 32. The
        // cap shortens the last step, from 65504, to 31 ids.
        const std::size_t old = m_freeIds.size();
        m_freeIds.resize(std::min(old + 32, MaxIds), true);
        id = old;
    }
    m_freeIds.reset(id);
    m_listeners[std::uint16_t(id)] = {std::move(callback), context};
    return std::uint16_t(id);
}

void GuiFeaturesManager::removeListener(std::uint16_t id)
{
    // Only an id that was registered goes back to the pool, so NoListener or an id not in use
    // changes nothing.
    if (m_listeners.erase(id) && id < m_freeIds.size())
        m_freeIds.set(id);
}

void GuiFeaturesManager::update(const GuiFeatures& features)
{
    Pellin::Bitvector active(FeatureCount);
    Pellin::Bitvector inUse(FeatureCount);
    Pellin::Bitvector disabled(FeatureCount);
    for (std::size_t i = 0; i < FeatureCount; ++i) {
        const GuiFeatures::State state = features.getState(GuiFeature(i));
        const bool used = UsageTracker::isGuiFeatureUsed(std::uint32_t(i));
        bool supported = false;
        if (state != GuiFeatures::Disabled) {
            // The proxy feature counts as supported only when both of its sides are.
            supported = i == GuiFeatureIds::DmxProxy
                            ? UsageTracker::isGuiFeatureSupported(GuiFeatureIds::DmxProxyUniverseSide)
                                  && UsageTracker::isGuiFeatureSupported(GuiFeatureIds::DmxProxyPartnerSide)
                            : UsageTracker::isGuiFeatureSupported(std::uint32_t(i));
        }
        // Use outweighs the project's setting: a used feature is active even when Disabled, and
        // then has all three bits set. An unused one is active when Enabled, or when Auto and
        // supported.
        if (used) {
            active.set(i);
            inUse.set(i);
        } else {
            active[i] = supported || state == GuiFeatures::Enabled;
        }
        disabled[i] = state == GuiFeatures::Disabled;
    }
    // Has to be computed before the members are overwritten; a feature is marked if any of its
    // three bits flipped.
    const Pellin::Bitvector changed = (m_active ^ active) | (m_inUse ^ inUse) | (m_disabled ^ disabled);
    m_active = active;
    m_inUse = inUse;
    m_disabled = disabled;
    // A copy: a callback may add or remove listeners.
    const auto listeners = m_listeners;
    for (const auto& [id, entry] : listeners) {
        // Skips a listener that an earlier callback removed. One added meanwhile waits for the
        // next update.
        if (m_listeners.count(id))
            entry.first(entry.second, changed);
    }
}

void GuiFeaturesManager::activateProject()
{
    if (const Archive::ConstObjectPtr<GuiFeatures> features(
            Archive::getFromContext(GuiFeatures::_getArrayId(), GuiFeatures::SingletonId));
        features)
        update(*features);
}

void GuiFeaturesManager::deactivateProject()
{
    m_active.reset();
    m_inUse.reset();
    m_disabled.reset();
}

void GuiFeaturesManager::onGuiFeaturesChanged(const Archive::ObjectChangeSignal& signal)
{
    if (signal.getAfter().pointerValue() == signal.getBefore().pointerValue())
        return;
    if (const Archive::ConstObjectPtr<GuiFeatures> features(signal.getAfter()); features)
        update(*features);
}

void GuiFeaturesManager::onGuiFeatureUsageChanged(const Archive::ObjectChangeSignal& signal)
{
    if (signal.getAfter().pointerValue() == signal.getBefore().pointerValue())
        return;
    // The signal concerns the usage data, so the features are read from the current context
    // instead.
    if (const Archive::ConstObjectPtr<GuiFeatures> features(
            Archive::getFromContext(GuiFeatures::_getArrayId(), GuiFeatures::SingletonId));
        features)
        update(*features);
}

GuiFeatureListener::GuiFeatureListener(GuiFeaturesManager& manager) : m_watched(GuiFeaturesManager::FeatureCount), m_manager(manager)
{
    // The callback captures this, so the destructor has to remove it. Without an id the queries
    // still work, but no change is reported.
    const std::uint16_t id = m_manager.addListener(
        [this](void*, const Pellin::Bitvector& changed) {
            if ((changed & m_watched).any())
                onWatchedFeaturesChanged();
        },
        nullptr);
    m_id = id == GuiFeaturesManager::NoListener ? -1 : id;
}

GuiFeatureListener::~GuiFeatureListener()
{
    if (m_id >= 0)
        m_manager.removeListener(std::uint16_t(m_id));
}

void GuiFeatureListener::watchFeature(int id, bool on)
{
    if (id >= 0 && std::size_t(id) < m_watched.size())
        m_watched[std::size_t(id)] = on;
}

void GuiFeatureListener::watchAllFeatures(bool on)
{
    if (on)
        m_watched.set();
    else
        m_watched.reset();
}

bool GuiFeatureListener::isFeatureActive(int id) const
{
    return m_manager.isFeatureActive(id);
}

bool GuiFeatureListener::isFeatureInUse(int id) const
{
    return m_manager.isFeatureInUse(id);
}

bool GuiFeatureListener::isFeatureDisabled(int id) const
{
    return m_manager.isFeatureDisabled(id);
}
