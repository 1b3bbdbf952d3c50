#pragma once

// The preset library's list sorted by name (digit runs by value, case
// ignored) and filtered by the checked tags of a tag model: with a tag
// checked, only templates that carry every checked tag show.

#include "programming/presets/preset_tag_model.h"

#include <QPointer>
#include <QSortFilterProxyModel>

namespace PresetTemplates {

class LibrarySortFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit LibrarySortFilterModel(QObject* parent = nullptr);

    void setTagModel(TagModel* tags);
    TagModel* tagModel() const { return m_tags; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QPointer<TagModel> m_tags;
    bool m_filterActive = false;
};

} // namespace PresetTemplates
