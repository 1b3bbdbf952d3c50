#pragma once

// The tag sets a touch station shows, as a list model for the theme in
// ascending user-number order, each with its colour, its active tag and
// whether the station leaves it out. Themes read it through
// Touch::V1::QmlTagSetObjectModel, which names the roles.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "pellin_core/id_set.h"
#include "touch/touch_project_data.h"
#endif
#include "touch/tag_set_property_lookup.h"
#include "touch/touch_ids.h"
#include "touch/touch_tag_set.h"

#include <QAbstractListModel>

#include <map>
#include <memory>
#include <vector>

namespace Touch {

class ActiveTagLookup;

class TagSetObjectModel : public QAbstractListModel, public TagSetPropertyLookup
{
    Q_OBJECT

public:
    enum Role : int {
        TagSetIdRole = Qt::UserRole + 1,
        TagSetRole,
        ActiveTagIdRole,
        ColourRole,
        ControlPanelEditableRole,
        IncludedRole,
    };

    explicit TagSetObjectModel(std::shared_ptr<const ActiveTagLookup> activeTags, QObject* parent = nullptr);
    ~TagSetObjectModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // One reset; rows sorted by user number.
    void setTagSets(const std::vector<ProjectData::TagSet>& tagSets);
    // The tag sets the station leaves out; an id beyond the set's size is included.
    void setExcludedTagSets(Pellin::Bitvector excluded);
    bool isTagSetIncluded(TagSetId tagSetId) const;
    // The entry of a row, valid until the rows change; null outside the rows.
    const TagSet* tagSetAt(int row) const;
    void clear();

    QString getTagSetName(TagSetId tagSetId) const override;
    QColor getTagSetColour(TagSetId tagSetId) const override;
    TagSetId getMaxTagSetId() const override;

private:
    void activeTagChanged(TagId activeTag, TagSetId tagSetId);
    const TagSet* find(TagSetId tagSetId) const;

    std::vector<TagSet> m_tagSets;
    std::map<TagSetId, int> m_rowOfTagSet;
    std::shared_ptr<const ActiveTagLookup> m_activeTags;
    Pellin::Bitvector m_excludedTagSets;
};

} // namespace Touch
