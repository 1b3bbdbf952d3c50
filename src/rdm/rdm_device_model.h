#pragma once

// The table of the RDM devices discovered on one universe of a controller:
// identity, the project's fixture carrying the device's UID, maker, model,
// personality, fixture type, footprint, start address and flags; address
// clashes among the devices and type or footprint mismatches against the
// patched fixture or the chosen type; identify, personality, type and start
// address edits; and the patch plan that creates or moves fixtures for the
// devices. Owns the universe's RDM link and shares it with the discovery.

#include "io/channel_usage_map.h"
#include "io/rdm_patch_plan.h"
#include "model/core/fixture_model_key.h"
#include "model/output/node_key.h"
#include "model/output/rdm_device_info.h"
#include "model/output/universe_key.h"
#include "model/programming/rdm_key.h"
#include "rdm/rdm_device_variant.h"
#include "rdm/rdm_type_match.h"

#include <QAbstractTableModel>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class FixtureLibrary;
class NodeController;
class RdmUniverseCommsInterface;

// The types the user chose per (manufacturer, device model, personality):
// the application keeps one for its run and hands it to every table.
using RdmTypeMemory = std::map<RdmKey, FixtureModelKey>;

// What the table reads of the project.
struct RdmDeviceModelContext
{
    const FixtureLibrary& library;
    RdmTypeMemory& typeMemory;
    std::uint32_t database = 0;
};

class RdmDeviceModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        IdentifyColumn = 0,
        DeviceColumn,
        FixtureColumn,
        ManufacturerColumn,
        ModelColumn,
        PersonalityColumn,
        TypeColumn,
        FootprintColumn,
        StartAddressColumn,
        FlagsColumn,
        ColumnCount,
    };
    enum Role {
        DeviceInfoRole = Qt::UserRole + 1, // 257
        FixtureIdRole,
        SortRole,
        TypeMemoryKeyRole,
        TypeMatchRole,
    };
    enum Mismatch : std::uint32_t {
        TypeUnknown = 0x1,
        TypeDiffers = 0x2,
        FootprintDiffers = 0x4,
    };
    // One universe holds at most 512 root devices; sub-devices and proxies
    // add some. A controller reporting more is not followed further.
    static constexpr int MaxDevices = 4096;

    RdmDeviceModel(const Rdm::UniverseKey& universe, const RdmDeviceModelContext& context, NodeController& controller,
                   QObject* parent = nullptr);
    ~RdmDeviceModel() override;

    const std::shared_ptr<RdmUniverseCommsInterface>& commsInterface() const { return m_comms; }
    void setNodeKey(const NodeKey& key);

    // A device already listed (same id) is updated in its row.
    void addDevice(const Rdm::DeviceInfo& device);
    void clear();
    QModelIndex indexOf(const Rdm::DeviceId& device, int column) const;
    std::optional<int> rowOf(const Rdm::DeviceId& device) const;
    void setIdentifiedDevice(const std::optional<Rdm::DeviceId>& device);
    std::optional<Rdm::DeviceId> identifiedDevice() const;
    void refreshFixtures();
    bool hasProblems() const;
    void unlinkMismatchedFixtures();
    int countDifferentTypes(const RdmKey& key, const FixtureModelKey& type) const;
    void applyTypeToSimilar(const RdmKey& key, const FixtureModelKey& type);
    bool hasClash(const Rdm::DeviceInfo& device) const;
    RdmPatchPlan buildPatchPlan() const;
    std::uint32_t mismatchFlags(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row
    {
        Rdm::DeviceInfo info;
        QString manufacturer;
        QString modelIdText;
        QString flagsText;
        std::int32_t fixtureId = -1;
        FixtureModelKey fixtureModelKey;
        QString fixtureTypeName;
        QString fixtureName;
        std::uint32_t fixtureFootprint = 0;
        std::uint32_t mismatch = 0;
        RdmTypeMatch match;
    };

    static RdmKey typeKeyOf(const Rdm::DeviceInfo& device);
    void fillRow(Row& row) const;
    void readFixture(Row& row) const;
    RdmTypeMatch matchOf(const FixtureModelKey& key, bool automatic) const;
    static void updateMismatch(Row& row);
    void rebuildChannels();
    void columnChanged(int column, int role = -1);
    void sendIdentify(bool on);
    QVariant displayData(const Row& row, int column) const;
    QVariant editData(const Row& row, int column) const;
    QString typeWarning(const Row& row) const;

    void onStartAddressChanged(const Rdm::DeviceId& uid, uint address);
    void onPersonalityChanged(const Rdm::DeviceId& uid, uint personality);

    RdmDeviceModelContext m_context;
    std::shared_ptr<RdmUniverseCommsInterface> m_comms;
    std::vector<Row> m_rows;
    ChannelUsageMap m_channels;
    Rdm::DeviceId m_identified;
    bool m_identifyOn = false;
};
