#pragma once

// The tags a touch station shows, as a list model in the order they were
// added. Each row is a Touch::Tag whose active flag follows the active-tag
// lookup; a tag's activation request goes to the lookup, which sends it on.
// Themes read it through Touch::V1::QmlTagObjectModel, which names the roles.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "touch/touch_project_data.h"
#endif
#include "touch/tag_property_lookup.h"
#include "touch/touch_ids.h"

#include <QAbstractListModel>

#include <map>
#include <memory>
#include <vector>

namespace Touch {

class ActiveTagLookup;
class ParentTagSetLookup;
class Tag;

class TagObjectModel : public QAbstractListModel, public TagPropertyLookup
{
    Q_OBJECT

public:
    enum Role : int {
        TagIdRole = Qt::UserRole,
        TagRole,
        TagSetIdRole,
        UserNumberRole,
    };

    TagObjectModel(std::shared_ptr<const ParentTagSetLookup> parentTagSets,
                   std::shared_ptr<ActiveTagLookup> activeTags, QObject* parent = nullptr);
    ~TagObjectModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Appended as a row; an id already listed keeps its first row for lookups.
    void addTag(const ProjectData::Tag& tag);
    void clear();
    // The same request as the tag's own; unknown ids are ignored.
    void activateTag(TagId tagId);
    bool isTagActive(TagId tagId) const;
    Tag* getTag(TagId tagId) const;
    // The tag of a row; null outside the rows.
    Tag* tagAt(int row) const;
    // None when the tag is not in a known tag set.
    TagSetId getParentTagSetId(TagId tagId) const override;
    QString getTagName(TagId tagId) const override;

private:
    void setTagActive(TagId tagId, bool active);

    std::vector<std::unique_ptr<Tag>> m_tags;
    std::map<TagId, int> m_rowOfTag;
    std::shared_ptr<ActiveTagLookup> m_activeTags;
    std::shared_ptr<const ParentTagSetLookup> m_parentTagSets;
};

} // namespace Touch
