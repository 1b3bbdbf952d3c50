#pragma once

// The spaces a touch station controls, as a list model for the theme: the
// root space first, each space before its children, with name, colour,
// parent and page templates.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/page_template_entry.h"
#endif
#include "touch/space_property_lookup.h"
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

class AbstractCommsInterface;

class SpaceObjectModel : public QAbstractListModel, public SpacePropertyLookup
{
    Q_OBJECT

public:
    enum Role : int {
        SpaceIdRole = Qt::UserRole + 1,
        UserNumberRole,
        NameRole,
        ColourRole,
        ParentIdRole,
    };

    explicit SpaceObjectModel(QObject* parent = nullptr);
    ~SpaceObjectModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A space already listed is not added again.
    void addSpace(SpaceId spaceId, const ProjectData::Space& record, SpaceId parentId,
                  const std::vector<PageTemplateEntry>& pageTemplates);
    void clear();
    void resetRemote();
    void setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms);
    const std::vector<PageTemplateEntry>* pageTemplates(SpaceId spaceId) const;

    QString spaceName(SpaceId spaceId) const override;
    QColor spaceColour(SpaceId spaceId) const override;
    SpaceId largestSpaceId() const override;

private:
    struct Row
    {
        SpaceId id = NoId;
        ProjectData::Space record;
        SpaceId parentId = NoId;
        std::vector<PageTemplateEntry> pageTemplates;
    };

    const Row* find(SpaceId spaceId) const;

    std::vector<Row> m_rows;
    std::map<SpaceId, int> m_byId;
    std::shared_ptr<AbstractCommsInterface> m_comms;
};

} // namespace Touch
