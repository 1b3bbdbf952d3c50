#pragma once

// The RDM device types (manufacturer, device model, personality) of the
// discovered devices that no project fixture carries, one row per type in
// key order, each with the fixture mode it is matched to (found in the
// library, or chosen by the user) and the single patch point of that mode.

#include "model/core/fixture_model_key.h"
#include "model/output/rdm_device_info.h"
#include "model/programming/rdm_key.h"

#include <QAbstractListModel>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class FixtureLibrary;

class RdmKeyMappingModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr std::uint64_t NoPatchPoint = 256;

    enum Role {
        RdmKeyRole = Qt::UserRole + 1, // 257
        FixtureModelKeyRole,           // 258
        DeviceFootprintRole,           // 259
    };

    struct Row
    {
        RdmKey key;
        FixtureModelKey type;
        std::uint64_t patchPoint = NoPatchPoint;
        std::uint32_t deviceFootprint = 0;

        bool isMatched() const { return type.isModeKey(); }
    };

    explicit RdmKeyMappingModel(const FixtureLibrary& library, QObject* parent = nullptr);

    static RdmKey keyOf(const Rdm::DeviceInfo& device);
    // Rows for the devices that the look-up gives no fixture (-1).
    void setDevices(const std::vector<Rdm::DeviceInfo>& devices,
                    const std::function<std::int32_t(const Rdm::DeviceId&)>& fixtureOf);
    bool hasUnknownTypes() const;
    // The row's type and patch point when it is matched; else (invalid, 0).
    std::pair<FixtureModelKey, std::uint64_t> typeOf(const RdmKey& key) const;
    // The single patch point of the library's mode, else 256.
    std::uint64_t patchPointOf(const FixtureModelKey& type) const;
    const std::vector<Row>& rows() const { return m_rows; }
    // The type of the key's row; false when no row has the key.
    bool setType(const RdmKey& key, const FixtureModelKey& type);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void unknownTypeCountChanged();

private:
    const FixtureLibrary& m_library;
    std::vector<Row> m_rows;
};
