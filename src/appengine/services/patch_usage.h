#pragma once

// How many output channels of controller 0 the patch uses and how many it
// has, for the usage label ("Used %n channel(s)"), and apart from them how
// many DALI short addresses its DALI buses (its own and its units' ports)
// have patched, on how many buses: a DALI bus has 64 addresses and no DMX
// channels. Recounted when the patch cache it is given announces a change,
// set at activation, back to 0 at deactivation.

#include <QObject>

class PatchCache;

class PatchUsage : public QObject
{
    Q_OBJECT

public:
    // The cache outlives the count.
    explicit PatchUsage(const PatchCache& cache, QObject* parent = nullptr);
    ~PatchUsage() override;

    int used() const { return m_used; }
    int total() const { return m_total; }
    // Controller 0 exists but no controller unit is assigned to it: its
    // channel limit is not known until one is.
    bool awaitsUnit() const { return m_awaitsUnit; }
    // Short addresses patched over the DALI buses that have any patch, and
    // the number of those buses.
    int daliAddressesUsed() const { return m_dali.used; }
    int daliBusesUsed() const { return m_dali.buses; }
    static constexpr int DaliBusAddresses = 64;

    // Recounts `used`; announces only a change. (Queued from the patch cache.)
    void onPatchChanged();
    // Controller 0 changed: its channel count may have.
    void onControllerChanged();
    // Activation: both counts, always announced.
    void refresh();
    // Deactivation: `used` 0, announced as (0, 0); `total` keeps its value.
    void reset();

signals:
    void usageChanged(int used, int total);

private:
    struct DaliCount
    {
        int used = 0;
        int buses = 0;
        bool operator==(const DaliCount&) const = default;
    };

    int countUsed() const;
    DaliCount countDali() const;
    static int countTotal();
    static bool countAwaitsUnit();

    const PatchCache& m_cache;
    int m_used = 0;
    int m_total = 0;
    DaliCount m_dali;
    bool m_awaitsUnit = false;
};
