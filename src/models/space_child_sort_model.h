#pragma once

// Orders the rows of a list by up to three numeric roles: the enclosing
// space's position first, then what the list ranks next (a kind, a number),
// then the proxy's own order. -1 means no role.

#include <QMetaObject>
#include <QSortFilterProxyModel>
#include <QString>

#include <cstdint>
#include <optional>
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

    // What is kept of a row during a change: its key, and the value of the
    // proxy's own sort role once two rows' keys have tied, as text when it
    // is one.
    struct Kept
    {
        std::optional<Key> key;
        bool orderRead = false;
        bool orderIsText = false;
        QString orderText;
    };

    Key readKey(const QModelIndex& index) const;
    // The row of a kept source row, -1 when the row is not kept.
    int keptRow(const QModelIndex& index) const;
    Key keyOf(int kept, const QModelIndex& index) const;
    const Kept& orderOf(int kept, const QModelIndex& index) const;
    bool orderLessThan(int leftKept, const QModelIndex& left, int rightKept, const QModelIndex& right) const;
    void beginSourceChange(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void endSourceChange();
    void forgetKeys();

    int m_first = -1;
    int m_second = -1;
    int m_third = -1;
    // While the proxy takes one data change of its source, each top-level
    // row's key (and its name, where keys tie) is read once: checking
    // thousands of changed rows against their neighbours would otherwise read
    // every row's roles four times through the whole chain of proxies.
    // Outside a change nothing is kept, so a key never outlives the signal it
    // was read in.
    int m_changing = 0;
    mutable std::vector<Kept> m_keys;
    std::vector<QMetaObject::Connection> m_sourceConnections;
};
