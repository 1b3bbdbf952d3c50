/*
 * Owns the walkthroughs and shows them as list rows, one per entry in the order they were added.
 * Two vectors run in parallel: the walkthroughs and the availability last told to the views. A
 * walkthrough's change signal leads to refreshRow, which compares the two and announces only a
 * real difference. UUIDs should be unique, since lookups stop at the first match.
 */
#include "appengine/walkthrough/walkthrough_library.h"

#include "appengine/walkthrough/walkthrough.h"
#include "appengine/walkthrough/walkthrough_sequence.h"

WalkthroughLibrary::WalkthroughLibrary() = default;

WalkthroughLibrary::~WalkthroughLibrary() = default;

void WalkthroughLibrary::add(std::unique_ptr<Walkthrough> walkthrough)
{
    if (!walkthrough)
        return;
    const int row = int(m_walkthroughs.size());
    // Views must be told before the vectors grow: with two walkthroughs present the new one is
    // announced as row 2, then stored there.
    beginInsertRows(QModelIndex(), row, row);
    Walkthrough* added = walkthrough.get();
    m_walkthroughs.push_back(std::move(walkthrough));
    // Filled within the same insertion, so that both vectors have equal length when the views
    // start asking.
    m_told.push_back(added->isAvailable());
    endInsertRows();
    const QUuid uuid = added->id();
    // The signal's own value is dropped; refreshRow asks the walkthrough for its present state.
    connect(added, &Walkthrough::availabilityChanged, this, [this, uuid] { refreshRow(uuid); });
}

int WalkthroughLibrary::rowCount(const QModelIndex&) const
{
    return int(m_walkthroughs.size());
}

QVariant WalkthroughLibrary::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Walkthrough& walkthrough = *m_walkthroughs[std::size_t(index.row())];
    if (role == Qt::DisplayRole)
        return walkthrough.title();
    if (role == UuidRole)
        return walkthrough.id();
    return {};
}

Qt::ItemFlags WalkthroughLibrary::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return Qt::ItemNeverHasChildren;
    const Walkthrough& walkthrough = *m_walkthroughs[std::size_t(index.row())];
    // No row gets the selectable flag; an unavailable one also loses the enabled flag and appears
    // greyed out.
    return walkthrough.isAvailable() ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::ItemNeverHasChildren;
}

Walkthrough* WalkthroughLibrary::find(const QUuid& uuid) const
{
    for (const auto& walkthrough : m_walkthroughs)
        if (walkthrough->id() == uuid)
            return walkthrough.get();
    return nullptr;
}

bool WalkthroughLibrary::isAvailable(const QUuid& uuid) const
{
    const Walkthrough* walkthrough = find(uuid);
    // Asks the walkthrough directly, not the remembered value in m_told, which may lag behind.
    return walkthrough && walkthrough->isAvailable();
}

std::unique_ptr<WalkthroughSequence> WalkthroughLibrary::createSequence(const QUuid& uuid) const
{
    Walkthrough* walkthrough = find(uuid);
    return walkthrough ? walkthrough->createSequence() : nullptr;
}

void WalkthroughLibrary::refreshRow(const QUuid& uuid)
{
    for (std::size_t row = 0; row < m_walkthroughs.size(); ++row) {
        if (m_walkthroughs[row]->id() == uuid) {
            // A project's opening tells every walkthrough several times;
            // the views hear of the rows whose availability changed.
            const bool available = m_walkthroughs[row]->isAvailable();
            if (available == m_told[row])
                return;
            m_told[row] = available;
            const QModelIndex at = index(int(row));
            // Sent without roles, which means that all may have changed, so views and proxies read
            // the flags again.
            emit dataChanged(at, at);
            return;
        }
    }
}
