#pragma once

// The tags a touch station shows, as a list model in the order they were
// added, with whether each is active. It follows the active-tag lookup: the
// rows of the tag leaving and the tag taking a tag set's active place are
// announced as changed.

#include "touch/tag_property_lookup.h"
#include "touch/touch_ids.h"
// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "touch/touch_project_data.h"
#endif

#include <QAbstractListModel>

#include <map>
#include <memory>
#include <vector>

namespace Touch {

class ActiveTagLookup;
class ParentTagSetLookup;

class TagObjectModel : public QAbstractListModel, public TagPropertyLookup
{
    Q_OBJECT

public:
    enum Role : int {
        TagIdRole = Qt::UserRole + 1,
        UserNumberRole,
        NameRole,
        ActiveRole,
        TagSetIdRole,
    };

    TagObjectModel(std::shared_ptr<const ParentTagSetLookup> parentTagSets,
                   std::shared_ptr<const ActiveTagLookup> activeTags, QObject* parent = nullptr);
    ~TagObjectModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // A tag already listed is not added again.
    void addTag(const ProjectData::Tag& tag);
    void clear();

    bool isTagActive(TagId tagId) const;
    // None when the tag is not in a known tag set.
    TagSetId tagSetOf(TagId tagId) const;

    TagSetId tagTagSetId(TagId tagId) const override { return tagSetOf(tagId); }
    QString tagName(TagId tagId) const override;

private:
    void tagChanged(TagId tagId);

    std::shared_ptr<const ParentTagSetLookup> m_parentTagSets;
    std::shared_ptr<const ActiveTagLookup> m_activeTags;
    std::vector<ProjectData::Tag> m_tags;
    std::map<TagId, int> m_rows;
};

} // namespace Touch
