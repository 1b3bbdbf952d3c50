#pragma once

// Orders the rows of a list by up to three numeric roles: the enclosing
// space's position first, then what the list ranks next (a kind, a number),
// then the proxy's own order. -1 means no role.
//
// Each top-level row's sort values are held from one data change of the
// source to the next (and dropped when rows come, go, move or the source
// resets): a change announcing roles re-reads only the values those roles
// touch, and when the base proxy checks each changed row against its
// neighbours it compares held values, not values read again through the
// whole chain of proxies.

#include <QList>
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
    // Refreshes the held values of the changed rows (a row not held yet is
    // read whole).
    void refreshChangedRows(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void refreshRow(Kept& kept, const QModelIndex& index, const Touched& parts) const;
    // A source's data change, taken before the base proxy's handler: counts
    // the change in and refreshes its rows' held values.
    void beginSourceChange(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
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
    int m_heldSortRole = Qt::DisplayRole;
    mutable std::vector<Kept> m_keys;
    std::vector<QMetaObject::Connection> m_sourceConnections;
};
