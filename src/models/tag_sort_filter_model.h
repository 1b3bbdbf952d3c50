#pragma once

// The first link of every chain of tag proxies: tag sets in natural order of
// their display names (or by user number), tags within a set by user number
// (or by display text). It keeps every tag set and the tags of the sets it
// keeps, and maps tag and tag-set ids to its own rows.

#include "models/tag_proxy_model.h"

#include <cstdint>

class TagSortFilterModel : public TagProxyModel
{
    Q_OBJECT

public:
    // Tag sets: 1 by user number, any other value by display name.
    // Tags: 1 by user number, any other value by display text.
    static constexpr int ByUserNumber = 1;

    explicit TagSortFilterModel(QObject* parent = nullptr);
    ~TagSortFilterModel() override;

    // Takes the tag model (or a proxy over it) and sorts by column 0, ascending.
    void setSourceModel(QAbstractItemModel* source) override;

    int tagSetSortMode() const { return m_tagSetSortMode; }
    int tagSortMode() const { return m_tagSortMode; }
    // A mode equal to the current one changes nothing (no re-sort).
    void setTagSetSortMode(int mode);
    void setTagSortMode(int mode);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int m_tagSetSortMode = 0;
    int m_tagSortMode = ByUserNumber;
};
