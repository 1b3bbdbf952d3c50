#pragma once

// The list model of the objects of one archive array: one row per object,
// one column showing a name the derived model computes, and role 257
// ("objectId") giving a row's object id. Rows keep the order in which objects
// were added (a sort proxy puts them into natural order for display) and
// follow the array's commits in batches: modifications and removals one run
// of rows at a time, additions in one insertion.

#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/change_signals.h"
#include "pellin_core/id_set.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

#include <functional>
#include <vector>

class QAbstractProxyModel;

class ArchiveObjectModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int ObjectIdRole = 257;

    struct Entry
    {
        Archive::ObjectId objectId = 0;
        QString text;
        // The version the row shows; kept alive by the row.
        Archive::PointerBase object;
    };

    using TextFunction = std::function<QString(Archive::ObjectId)>;
    // Whether a modified object's row shows a difference (old, new version).
    using ChangeFilter = std::function<bool(const Archive::PointerBase& before, const Archive::PointerBase& after)>;

    explicit ArchiveObjectModel(QObject* parent = nullptr);
    ~ArchiveObjectModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of the object; -1 when the model does not show it.
    int rowOfObject(Archive::ObjectId objectId) const;
    // The object's index in the model, or through any chain of proxies over
    // an archive object model; invalid for other models and hidden rows.
    static QModelIndex indexOfObject(const QAbstractItemModel* model, Archive::ObjectId objectId);
    // The object's row in a proxy directly over an archive object model; -1
    // when the proxy hides it or stands over another kind of model.
    static int proxyRowOfObject(const QAbstractProxyModel* proxy, Archive::ObjectId objectId);

    const Entry& entryAt(int row) const;

    // Removes the rows set in the id set, one announced run at a time.
    using QAbstractListModel::removeRows;
    void removeRows(const Pellin::Bitvector& rows);
    // Appends entries for objects the model does not show yet, in one
    // insertion, in ascending id; entries of ids shown already or given twice
    // are dropped before the insertion is announced.
    void appendEntries(std::vector<Entry> entries);
    // Empties the model (a project closing).
    void clear();

    // Follows an untyped commit of the array: modified rows take their new
    // text and version (announced, a run of rows at a time, unless the
    // filter says nothing shown changed), then removed rows go, then added
    // objects are appended in ascending id.
    void applyArrayChange(const Archive::ArrayChangeSignal& signal, const TextFunction& text,
                          const ChangeFilter& filter = {});

    // The same from a typed change set: `text(const T&)` names an object,
    // `differs(const T& old, const T& now)` says whether its row changed,
    // and `roles` are the roles such a change touches (none: every role).
    // Ids without a row are skipped when modified or removed (twice removed
    // too); an added id that already has a row, or comes twice, gets one row
    // only, so the insertion announced is the insertion made.
    template <class T, class Text, class Differs>
    void applyArrayChange(const Archive::ArrayChange<T>& changes, Text text, Differs differs,
                          const QList<int>& roles = {})
    {
        Pellin::Bitvector changed(static_cast<std::size_t>(rowCount()));
        for (const auto& [before, after] : changes.modified) {
            if (!before || !after)
                continue;
            const Archive::ObjectId id = after->getObjectId();
            if (replaceEntry(id, text(*after), after))
                if (differs(*before, *after))
                    changed.set(static_cast<std::size_t>(rowOfObject(id)));
        }
        announceRows(changed, roles);
        Pellin::Bitvector gone(static_cast<std::size_t>(rowCount()));
        for (const auto& object : changes.removed) {
            const int row = object ? rowOfObject(object->getObjectId()) : -1;
            if (row >= 0)
                gone.set(static_cast<std::size_t>(row));
        }
        removeRows(gone);
        std::vector<Entry> added;
        added.reserve(changes.added.size());
        for (const auto& object : changes.added) {
            if (object && rowOfObject(object->getObjectId()) < 0)
                added.push_back(Entry{object->getObjectId(), text(*object), object});
        }
        appendEntries(std::move(added));
    }
    // Every modification announced.
    template <class T, class Text>
    void applyArrayChange(const Archive::ArrayChange<T>& changes, Text text)
    {
        applyArrayChange(changes, std::move(text), [](const T&, const T&) { return true; });
    }

    // One role changed on every row: one announcement over all rows.
    void emitRoleChanged(int role);

    // Shows the objects of class T in the array, in ascending id, in one
    // reset (a project opening).
    template <class T, class Text>
    void resetFrom(Archive::ArrayId arrayId, Archive::DatabaseId databaseId, Text text)
    {
        std::vector<Entry> entries;
        Archive::ArrayIterator it = Archive::getIterator(arrayId, databaseId);
        while (it.next()) {
            const Archive::ConstObjectPtr<T> object = it.template getAs<T>();
            if (object)
                entries.push_back(Entry{it.getObjectId(), text(*object), object});
        }
        resetEntries(std::move(entries));
    }
    void resetEntries(std::vector<Entry> entries);

protected:
    // Gives an entry new text and version; false when there is no entry.
    bool replaceEntry(Archive::ObjectId objectId, const QString& text, const Archive::PointerBase& object);
    // dataChanged over the whole row, with no roles.
    void announceRow(int row);
    // The same over the set rows, one announcement per run of consecutive
    // rows: a commit of thousands of objects reaches the views and proxies
    // as a few ranges, not as thousands of rows. Roles named let a sorted
    // proxy above leave alone the values the change did not touch.
    void announceRows(const Pellin::Bitvector& rows, const QList<int>& roles = {});

private:
    struct ById
    {
    };
    using Entries = boost::multi_index_container<
        Entry, boost::multi_index::indexed_by<
                   boost::multi_index::random_access<>,
                   boost::multi_index::ordered_unique<boost::multi_index::tag<ById>,
                                                      boost::multi_index::member<Entry, Archive::ObjectId, &Entry::objectId>>>>;
    Entries m_entries;
};
