#pragma once

// Orders the rows of a list by up to three numeric roles: the enclosing
// space's position first, then what the list ranks next (a kind, a number),
// then the proxy's own order. -1 means no role.
//
// Each top-level row's sort values are held from one data change of the
// source to the next (and dropped when rows come, go, move or the source
// resets): a change announcing roles re-reads only the values those roles
// touch, and a change that leaves every changed row's values as they were
// is passed on without the base proxy checking each row against its
// neighbours, which reads their values through the whole chain of proxies.

#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QSortFilterProxyModel>
#include <QString>

#include <cstdint>
#include <vector>

class SpaceChildSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit SpaceChildSortModel(QObject* parent = nullptr);
    ~SpaceChildSortModel() override;

    void setFirstSortRole(int role);
    void setSecondSortRole(int role);
    void setThirdSortRole(int role);

    void setSourceModel(QAbstractItemModel* source) override;

    // Whether the proxy takes the source's data changes in place of the base
    // proxy's own handler, which Qt 6.4 keeps as a private slot: a Qt that
    // renames or removes it leaves the base taking every change (right, but
    // every change is then compared through the whole chain of proxies). A
    // test holds this true, so that an upgrade that loses it is seen.
    bool takesDataChangesItself() const { return m_takesChanges; }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // The three numbers a row is ordered by; the second is 0 without a role.
    struct Key
    {
        std::int32_t first = -1;
        std::uint32_t second = 0;
        std::uint32_t third = 0;
    };

    // What is held of a row: its key, and the value of the proxy's own sort
    // role (which orders rows whose keys tie), as text when it is one.
    struct Kept
    {
        bool held = false;
        Key key;
        bool orderIsText = false;
        QString orderText;
    };

    // The held values a change's roles touch.
    struct Touched
    {
        bool first = false;
        bool second = false;
        bool third = false;
        bool order = false;
    };

    Key readKey(const QModelIndex& index) const;
    // The row of a kept source row, -1 when the row is not kept.
    int keptRow(const QModelIndex& index) const;
    Key keyOf(int kept, const QModelIndex& index) const;
    const Kept& orderOf(int kept, const QModelIndex& index) const;
    void hold(Kept& kept, const QModelIndex& index) const;
    bool orderLessThan(int leftKept, const QModelIndex& left, int rightKept, const QModelIndex& right) const;
    // Refreshes the held values of the changed rows; true when every one of
    // them was held and reads as it was, so the rows keep their order.
    bool refreshChangedRows(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    bool refreshRow(Kept& kept, const QModelIndex& index, const Touched& parts) const;
    // Whether a change keeps every row in the proxy where it is shown:
    // nothing can be filtered, and no changed row now orders before the row
    // shown before it or after the row shown after it.
    bool keepsEveryRow(const QModelIndex& topLeft, const QModelIndex& bottomRight, bool valuesKept) const;
    // Whether the rows shown around the given proxy rows (ascending) keep
    // their order.
    bool neighboursInOrder(const std::vector<int>& shownRows) const;
    // lessThan for two top-level source rows, on their held values.
    bool heldLessThan(int leftRow, int rightRow, bool textsCompare, Qt::CaseSensitivity sensitivity) const;
    // Reads which source row each top-level proxy row shows, once until the
    // proxy's rows move, come or go.
    void holdShownOrder() const;
    void forgetShownOrder();
    // The source's data change when this proxy takes it in place of the base.
    void takeSourceChange(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    // The change announced over the proxy rows of the changed source rows.
    void passOnChange(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    // Counts a change in and refreshes its rows; true as refreshChangedRows.
    bool beginSourceChange(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void endSourceChange();
    void forgetKeys();

    int m_first = -1;
    int m_second = -1;
    int m_third = -1;
    // The held values serve top-level rows: they are read when a row is
    // first compared after a sort begins or rows came, went or moved, and
    // refreshed from the roles each data change announces; whether every
    // change being taken is at the top level is known once per change, not
    // asked of each row compared.
    int m_changing = 0;
    bool m_changeAtTop = false;
    // The base proxy's own handler of the source's data changes was taken
    // over by takeSourceChange.
    bool m_takesChanges = false;
    QMetaMethod m_baseHandler;
    int m_heldSortRole = Qt::DisplayRole;
    mutable std::vector<Kept> m_keys;
    // The source row of each top-level proxy row, and the proxy row of each
    // top-level source row (-1: not shown), while m_shownHeld.
    mutable std::vector<int> m_shown;
    mutable std::vector<int> m_shownAt;
    mutable bool m_shownHeld = false;
    // The proxy rows of a change's rows, kept to be reused by the next change.
    mutable std::vector<int> m_changedShownRows;
    std::vector<QMetaObject::Connection> m_sourceConnections;
};
