#pragma once

// Orders the rows of a list by up to three numeric roles: the enclosing
// space's position first, then what the list ranks next (a kind, a number),
// then the proxy's own order. -1 means no role.

#include <QSortFilterProxyModel>

class SpaceChildSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit SpaceChildSortModel(QObject* parent = nullptr);
    ~SpaceChildSortModel() override;

    void setFirstSortRole(int role);
    void setSecondSortRole(int role);
    void setThirdSortRole(int role);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int m_first = -1;
    int m_second = -1;
    int m_third = -1;
};
