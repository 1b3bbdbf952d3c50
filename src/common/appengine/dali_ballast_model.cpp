/*
 * Keeps what is known about each DALI short address and lists the addresses seen as a Qt list
 * model. Two bit sets, addressed and clashing, decide which addresses have a row, while the state,
 * random address and groups are held in records of their own. The row list is built on demand from
 * the sets and cached, so each change to the sets drops it inside a model reset.
 */
#include "common/appengine/dali_ballast_model.h"

DaliBallastModel::DaliBallastModel(QObject* parent) : QAbstractListModel(parent) {}

// The address list is ascending, and an address in both sets gets one row: addressed 2 and 5 with
// clashes 3 and 5 give rows 2, 3, 5. The reference holds until the cache is next dropped.
const std::vector<int>& DaliBallastModel::rows() const
{
    if (!m_rows) {
        std::vector<int> rows;
        rows.reserve(AddressCount);
        for (int address = 0; address < AddressCount; ++address) {
            if (m_addressed.test(address) || m_clashes.test(address))
                rows.push_back(address);
        }
        rows.shrink_to_fit();
        m_rows = std::move(rows);
    }
    return *m_rows;
}

int DaliBallastModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows().size());
}

QVariant DaliBallastModel::data(const QModelIndex& index, int role) const
{
    const int address = index.isValid() ? addressAt(index.row()) : -1;
    if (address < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Shown counting from 1, while ShortAddressRole gives the address counting from 0.
        return QString::number(address + 1);
    case ShortAddressRole:
        return QVariant::fromValue(unsigned(address));
    case ClashRole:
        return m_clashes.test(address);
    default:
        return {};
    }
}

int DaliBallastModel::addressAt(int row) const
{
    const std::vector<int>& list = rows();
    return row >= 0 && row < int(list.size()) ? list[row] : -1;
}

DaliBallastState DaliBallastModel::state(int address) const
{
    return valid(address) ? m_addresses[address].state : DaliBallastState::Unknown;
}

void DaliBallastModel::setState(int address, DaliBallastState state)
{
    if (!valid(address))
        return;
    beginResetModel();
    m_addresses[address].state = state;
    // The sets only grow here: an address once seen stays listed until it
    // is cleared, reset or moved away.
    if (state == DaliBallastState::Addressed)
        m_addressed.set(address);
    else if (state == DaliBallastState::Clash)
        m_clashes.set(address);
    m_rows.reset();
    endResetModel();
    emit ballastsChanged();
}

std::uint8_t DaliBallastModel::randomAddressByte(int address, int i) const
{
    return valid(address) && i >= 0 && i < 3 ? m_addresses[address].random[i] : UnknownByte;
}

std::uint32_t DaliBallastModel::randomAddress(int address) const
{
    if (!valid(address))
        return 0xFFFFFF;
    const auto& r = m_addresses[address].random;
    // The bytes are stored highest first: 0x12, 0x34, 0x56 give 0x123456.
    return std::uint32_t(r[0]) << 16 | std::uint32_t(r[1]) << 8 | r[2];
}

void DaliBallastModel::setRandomAddressByte(int address, int i, std::uint8_t value)
{
    if (valid(address) && i >= 0 && i < 3)
        m_addresses[address].random[i] = value;
}

void DaliBallastModel::setRandomAddress(int address, std::uint8_t l, std::uint8_t m, std::uint8_t h)
{
    // The arguments come lowest byte first and are turned round for storage.
    if (valid(address))
        m_addresses[address].random = {h, m, l};
}

bool DaliBallastModel::groupsRead(int address) const
{
    return valid(address) && m_groups[address].read;
}

std::uint32_t DaliBallastModel::groups(int address) const
{
    return valid(address) ? m_groups[address].bits : 0;
}

void DaliBallastModel::addGroups(int address, std::uint32_t bits)
{
    if (!valid(address))
        return;
    // Bits add up over several calls. The read flag is kept apart, so a ballast in no group
    // differs from one not asked yet.
    m_groups[address].bits |= bits;
    m_groups[address].read = true;
}

void DaliBallastModel::clearGroups()
{
    m_groups.fill(GroupRecord{});
}

// Group records stay as they are; clearGroups empties those.
void DaliBallastModel::reset()
{
    beginResetModel();
    m_addresses.fill(AddressRecord{});
    m_addressed.reset();
    m_clashes.reset();
    m_rows.reset();
    endResetModel();
    emit ballastsChanged();
}

// Takes one address off the list, or all of them for -1. Its state and random address are kept, so
// firstFreeAddress and hasAddressedBallast answer as before.
void DaliBallastModel::clearAddress(int address)
{
    beginResetModel();
    if (address == -1) {
        m_addressed.reset();
        m_clashes.reset();
    } else if (valid(address)) {
        m_addressed.reset(address);
        m_clashes.reset(address);
    }
    m_rows.reset();
    emit ballastsChanged();
    endResetModel();
}

void DaliBallastModel::moveBallast(int from, int to)
{
    if (!valid(from) || !valid(to))
        return;
    // The random address goes along with the ballast, and the old short address becomes Free, so
    // firstFreeAddress can hand it out again.
    m_addresses[to].random = m_addresses[from].random;
    m_addresses[from].random.fill(UnknownByte);
    m_addresses[to].state = DaliBallastState::Addressed;
    m_addresses[from].state = DaliBallastState::Free;
    beginResetModel();
    m_addressed.set(to);
    m_addressed.reset(from);
    m_rows.reset();
    endResetModel();
    emit ballastsChanged();
}

void DaliBallastModel::swapBallasts(int a, int b)
{
    if (!valid(a) || !valid(b))
        return;
    // Only the random addresses change places. No role shows them and both rows stay, so no model
    // reset is needed.
    std::swap(m_addresses[a].random, m_addresses[b].random);
}

int DaliBallastModel::firstFreeAddress() const
{
    for (int address = 0; address < AddressCount; ++address) {
        // An address whose state is still Unknown does not count as free.
        if (m_addresses[address].state == DaliBallastState::Free)
            return address;
    }
    return -1;
}

bool DaliBallastModel::hasAddressedBallast() const
{
    // Goes by the recorded states, not by the set behind the rows.
    for (const AddressRecord& record : m_addresses) {
        if (record.state == DaliBallastState::Addressed)
            return true;
    }
    return false;
}
