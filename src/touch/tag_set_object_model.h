#pragma once

// The tag sets a touch station shows, as a list model for the theme in the
// project's order, each with its colour, its active tag and whether the
// station's tag-set selection shows it.

#include "touch/tag_set_property_lookup.h"
#include "touch/touch_ids.h"
// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "pellin_core/id_set.h"
#include "touch/touch_project_data.h"
#endif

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
        UserNumberRole,
        NameRole,
        ColourRole,
        ActiveTagRole,
        SelectedRole,
    };

    explicit TagSetObjectModel(std::shared_ptr<const ActiveTagLookup> activeTags, QObject* parent = nullptr);
    ~TagSetObjectModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setTagSets(const std::vector<ProjectData::TagSet>& tagSets);
    void setSelection(const Pellin::Bitvector& selection);
    bool isSelected(TagSetId tagSetId) const;
    void clear();

    QString tagSetName(TagSetId tagSetId) const override;
    QColor tagSetColour(TagSetId tagSetId) const override;
    TagSetId largestTagSetId() const override;

private:
    void activeTagChanged(TagId activeTag, TagSetId tagSetId);
    const ProjectData::TagSet* find(TagSetId tagSetId) const;

    std::shared_ptr<const ActiveTagLookup> m_activeTags;
    std::vector<ProjectData::TagSet> m_tagSets;
    std::map<TagSetId, int> m_byId;
    Pellin::Bitvector m_selection;
};

} // namespace Touch
