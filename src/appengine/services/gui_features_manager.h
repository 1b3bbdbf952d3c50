#pragma once

// Which optional parts of the interface the open project shows: the
// project's state of each feature (Disabled, Auto, Enabled) joined with what
// the project uses and supports (usage tracker), as three 52-bit sets —
// active, in use, disabled — and the listeners told after each update.
// Without a project every set is clear. GUI thread only.

#include "pellin_core/id_set.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive
class GuiFeatures;

class GuiFeaturesManager : public QObject
{
    Q_OBJECT

public:
    static constexpr std::size_t FeatureCount = 52;
    static constexpr std::uint16_t NoListener = 65535;
    using Callback = std::function<void(void* context, const Pellin::Bitvector& changed)>;

    explicit GuiFeaturesManager(QObject* parent = nullptr);
    ~GuiFeaturesManager() override;

    bool isFeatureActive(int id) const { return test(m_active, id); }
    bool isFeatureInUse(int id) const { return test(m_inUse, id); }
    bool isFeatureDisabled(int id) const { return test(m_disabled, id); }

    // The lowest free id, or NoListener when every id is taken.
    std::uint16_t addListener(Callback callback, void* context);
    void removeListener(std::uint16_t id);
    std::size_t listenerCount() const { return m_listeners.size(); }

    void update(const GuiFeatures& features);
    void activateProject();
    // Clears the sets without telling anyone.
    void deactivateProject();
    void onGuiFeaturesChanged(const Archive::ObjectChangeSignal& signal);
    void onGuiFeatureUsageChanged(const Archive::ObjectChangeSignal& signal);

private:
    static bool test(const Pellin::Bitvector& set, int id)
    {
        return id >= 0 && std::size_t(id) < set.size() && set.test(std::size_t(id));
    }

    Pellin::Bitvector m_active{FeatureCount};
    Pellin::Bitvector m_inUse{FeatureCount};
    Pellin::Bitvector m_disabled{FeatureCount};
    std::map<std::uint16_t, std::pair<Callback, void*>> m_listeners;
    // Free ids; grows 32 at a time, never beyond 65535 ids.
    Pellin::Bitvector m_freeIds{32};
};
