#pragma once

// What is known of the 64 short addresses of one DALI bus for one frame type:
// whether an address holds a device, is free or has a clash, the 24-bit
// random address of the device found there and the groups it belongs to.
// Listed as the rows of the addresses that hold a device or a clash. Lives
// only in memory, filled by the DALI controller.

#include <QAbstractListModel>

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

enum class DaliBallastState : std::int32_t {
    Unknown = 0,
    Addressed = 1,
    Clash = 2,
    Free = 3,
};

class DaliBallastModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int AddressCount = 64;
    static constexpr int ShortAddressRole = 257;
    static constexpr int ClashRole = 258;
    static constexpr std::uint8_t UnknownByte = 255;

    explicit DaliBallastModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The short address shown in a row; -1 outside the rows.
    int addressAt(int row) const;

    DaliBallastState state(int address) const;
    void setState(int address, DaliBallastState state);
    // Bytes 0 H, 1 M, 2 L.
    std::uint8_t randomAddressByte(int address, int i) const;
    // 0xFFFFFF while a byte is unknown.
    std::uint32_t randomAddress(int address) const;
    void setRandomAddressByte(int address, int i, std::uint8_t value);
    void setRandomAddress(int address, std::uint8_t l, std::uint8_t m, std::uint8_t h);

    bool groupsRead(int address) const;
    std::uint32_t groups(int address) const;
    void addGroups(int address, std::uint32_t bits);
    void clearGroups();

    // Every address Unknown again; group records stay.
    void reset();
    // -1 empties both sets, an address is taken out of both; states stay.
    void clearAddress(int address);
    void moveBallast(int from, int to);
    void swapBallasts(int a, int b);

    int firstFreeAddress() const;
    bool hasAddressedBallast() const;
    const std::bitset<64>& addressedSet() const { return m_addressed; }
    const std::bitset<64>& clashSet() const { return m_clashes; }

signals:
    void ballastsChanged();

private:
    struct AddressRecord
    {
        DaliBallastState state = DaliBallastState::Unknown;
        std::array<std::uint8_t, 3> random{UnknownByte, UnknownByte, UnknownByte};
    };
    struct GroupRecord
    {
        bool read = false;
        std::uint32_t bits = 0;
    };

    static bool valid(int address) { return address >= 0 && address < AddressCount; }
    const std::vector<int>& rows() const;

    std::bitset<64> m_addressed;
    std::bitset<64> m_clashes;
    std::array<AddressRecord, AddressCount> m_addresses{};
    std::array<GroupRecord, AddressCount> m_groups{};
    // Built on first use after a change of either set.
    mutable std::optional<std::vector<int>> m_rows;
};
