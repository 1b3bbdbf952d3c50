#pragma once

// The common part of the pages that add Art-Net or sACN universes from typed
// numbers and ranges ("1-4, 8, 10"): the typed text becomes the pending
// address list (a number named twice is kept once), "Add" is enabled while
// something in it is new, and a message says when every address exists
// already. Leaving the page clears it, so each visit starts empty.

#include "helpers/helper_page.h"
#include "model/output/universe.h"

#include <QList>

#include <cstdint>

class QAbstractItemModel;
class QLabel;
class UniverseRangeEdit;
class VeskoTitleLabel;

class CreateUniverseHelperPage : public HelperPage
{
    Q_OBJECT

public:
    CreateUniverseHelperPage(HelperWidget& helper, QAbstractItemModel& universes, OutputProtocol protocol);

    bool isComplete() const override;
    bool canLeave(HelperLeaveReason reason) override;
    // A range typed but not yet added.
    bool holdsUncommittedEdits() const override { return !m_pending.isEmpty(); }

    const QList<Universe::Address>& pendingAddresses() const { return m_pending; }
    bool allExist() const { return m_allExist; }
    UniverseRangeEdit* rangeEdit() const { return m_rangeEdit; }
    QLabel* messageLabel() const { return m_messageLabel; }

    // The typed addresses in text order with repeats dropped.
    static QList<Universe::Address> uniqueAddresses(const QList<Universe::Address>& typed);

protected:
    void setPending(const QList<Universe::Address>& addresses);
    void updateMessage();

    VeskoTitleLabel* m_title;
    QLabel* m_universesLabel;
    UniverseRangeEdit* m_rangeEdit;
    QLabel* m_messageLabel;

private:
    bool exists(const Universe::Address& address) const;

    QAbstractItemModel& m_universes;
    OutputProtocol m_protocol;
    QList<Universe::Address> m_pending;
    bool m_allExist = false;
};
