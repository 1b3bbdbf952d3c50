#pragma once

// The tags of the tag list: each tag row of the tag model shown as its
// number, ": " and its name, with a second line that describes the tag by
// the kind of its set (its start time, weekdays, next date, dial position,
// or "Default"), the tag's own name to edit in place, the tags ordered by
// number, and the default tags the user does not edit (emergency and rotary
// dial) left out. Renaming in place is an undoable "Set tag name". Tag-set
// rows show nothing; the list makes one of them its root. Everything is
// read from the project on each call.
//
// Named within its helper: the application's tag proxies share a base class
// of the plain name.

#include <QSortFilterProxyModel>

class FlavourDefinition;
class UndoFramework;

namespace ConfigureTags {

class TagProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // The second line of a tag row.
    static constexpr int DescriptionRole = 257;

    TagProxyModel(QAbstractItemModel* source, UndoFramework& undo, const FlavourDefinition& flavour,
                  QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The source is the one given at construction and never changes.
    void setSourceModel(QAbstractItemModel* source) override;

    // The description of a tag of a set of that kind; empty when it has none.
    QString description(std::uint32_t tagId, std::uint32_t tagSetId) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool isTagRow(const QModelIndex& index) const;

    UndoFramework& m_undo;
    const FlavourDefinition& m_flavour;
};

} // namespace ConfigureTags
