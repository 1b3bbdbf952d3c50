/*
 * Holds the pending address list and decides whether it may be added, by comparing it with the
 * rows of the universes model. The derived pages lay out the widgets and feed setPending(), the
 * one place where the list and the "all exist" flag change together; isComplete() and
 * updateMessage() only read them.
 */
#include "helpers/configure_outputs/create_universe_helper_page.h"

#include "helpers/helper_widget.h"
#include "models/universe_model.h"
#include "style/universe_range_edit.h"
#include "style/vesko_title_label.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

CreateUniverseHelperPage::CreateUniverseHelperPage(HelperWidget& helper, QAbstractItemModel& universes,
                                                   OutputProtocol protocol)
    : HelperPage(helper)
    , m_title(new VeskoTitleLabel(this))
    , m_universesLabel(new QLabel(this))
    , m_rangeEdit(new UniverseRangeEdit(this))
    , m_messageLabel(new QLabel(this))
    , m_universes(universes)
    , m_protocol(protocol)
{
    m_rangeEdit->setKind(int(protocol));
    m_rangeEdit->setObjectName(QStringLiteral("rangeEdit"));
    m_messageLabel->setWordWrap(true);
    setFocusProxy(m_rangeEdit);
}

bool CreateUniverseHelperPage::isComplete() const
{
    // One new address is enough: a list that mixes new and existing ones is complete.
    return !m_pending.isEmpty() && !m_allExist;
}

bool CreateUniverseHelperPage::canLeave(HelperLeaveReason)
{
    {
        const QSignalBlocker blocker(m_rangeEdit);
        m_rangeEdit->clear();
    }
    // The text was cleared with its signals held, so the pending list has to be emptied
    // separately.
    setPending({});
    return true;
}

QList<Universe::Address> CreateUniverseHelperPage::uniqueAddresses(const QList<Universe::Address>& typed)
{
    QList<Universe::Address> unique;
    unique.reserve(typed.size());
    for (const Universe::Address& address : typed)
        if (!unique.contains(address))
            unique.append(address);
    return unique;
}

bool CreateUniverseHelperPage::exists(const Universe::Address& address) const
{
    // Protocol and number must both match, as the same number can stand under Art-Net and under
    // sACN.
    for (int row = 0, rows = m_universes.rowCount(); row < rows; ++row) {
        const QModelIndex index = m_universes.index(row, 0);
        if (index.data(UniverseModel::OutputTypeRole).toInt() == int(address.getProtocol())
            && index.data(UniverseModel::SortKeyRole).toUInt() == address.getNumber())
            return true;
    }
    return false;
}

void CreateUniverseHelperPage::setPending(const QList<Universe::Address>& addresses)
{
    const QList<Universe::Address> unique = uniqueAddresses(addresses);
    // An edit that leaves the list as it was, such as "1" becoming "1, 1", signals nothing.
    if (unique == m_pending)
        return;
    m_pending = unique;
    // std::all_of is true for an empty list, so without the first test a blank field would claim
    // that all outputs exist.
    m_allExist = !m_pending.isEmpty()
                 && std::all_of(m_pending.begin(), m_pending.end(), [this](const auto& a) { return exists(a); });
    updateMessage();
    emit validityChanged();
}

void CreateUniverseHelperPage::updateMessage()
{
    m_messageLabel->setText(m_allExist ? tr("All of the specified outputs already exist.") : QString());
}
