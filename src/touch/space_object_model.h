#pragma once

// The spaces a touch station controls, as a list model for the theme: one
// row per space in ascending user-number order, unique by id and by user
// number. Each row is a Touch::Space with its remote overrides; the model
// routes the controller's space override reports into them. Themes read it
// through Touch::V1::QmlSpaceObjectModel, which names the roles.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/page_template_entry.h"
#include "touch/touch_project_data.h"
#endif
#include "touch/space_property_lookup.h"
#include "touch/touch_ids.h"

#include <QAbstractListModel>
#include <QColor>
#include <QMetaObject>

#ifndef Q_MOC_RUN
#include <boost/multi_index/global_fun.hpp>
#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/ranked_index.hpp>
#include <boost/multi_index_container.hpp>
#endif

#include <memory>
#include <vector>

namespace Touch {

class AbstractCommsInterface;
class Space;

class SpaceObjectModel : public QAbstractListModel, public SpacePropertyLookup
{
    Q_OBJECT

public:
    enum Role : int {
        SpaceIdRole = Qt::UserRole + 1,
        UserNumberRole,
        SortNumberRole,
        NameRole,
        ChildSpacesRole,
        SceneIdsRole,
        ColourRole,
        SceneRecallAvailableRole,
        IntensityMasterAvailableRole,
        IntensityOverrideAvailableRole,
        ColourTemperatureOverrideAvailableRole,
        ColourOverrideAvailableRole,
    };

    explicit SpaceObjectModel(QObject* parent = nullptr);
    ~SpaceObjectModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Dropped, with nothing announced, when the id or the user number is
    // already there. An unknown parent makes a root space.
    void addSpace(SpaceId spaceId, const ProjectData::Space& record, SpaceId parentId,
                  const std::vector<PageTemplateEntry>& pageTemplates);
    std::shared_ptr<Space> findSpace(SpaceId spaceId) const;
    // The space of a row (user-number order); null outside the rows.
    std::shared_ptr<Space> spaceAt(int row) const;
    // The Touch::Space* for the theme; invalid for an unknown id.
    Q_INVOKABLE QVariant getSpace(uint spaceId) const;
    // Every space, in row order, back to no override and a full master.
    void resetOverrides();
    void clear();
    // Spaces made from now on send through it; those already there keep theirs.
    void setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms);

    QString getSpaceName(SpaceId spaceId) const override;
    QColor getSpaceColour(SpaceId spaceId) const override;
    SpaceId getMaxSpaceId() const override;

private:
    struct ById;
    struct ByUserNumber;
    static SpaceId idOf(const std::shared_ptr<Space>& space);
    static std::uint32_t userNumberOf(const std::shared_ptr<Space>& space);
    using Spaces = boost::multi_index_container<
        std::shared_ptr<Space>,
        boost::multi_index::indexed_by<
            boost::multi_index::ranked_unique<
                boost::multi_index::tag<ByUserNumber>,
                boost::multi_index::global_fun<const std::shared_ptr<Space>&, std::uint32_t,
                                               &SpaceObjectModel::userNumberOf>>,
            boost::multi_index::hashed_unique<
                boost::multi_index::tag<ById>,
                boost::multi_index::global_fun<const std::shared_ptr<Space>&, SpaceId, &SpaceObjectModel::idOf>>>>;

    void intensityMasterReported(SpaceId spaceId, double level);
    void intensityOverrideReported(SpaceId spaceId, double intensity);
    void colourReported(SpaceId spaceId, const QColor& colour, double intensity);
    void colourTemperatureReported(SpaceId spaceId, double intensity, double temperature);
    void overridesInvalidated(SpaceId spaceId);

    Spaces m_spaces;
    std::shared_ptr<AbstractCommsInterface> m_comms;
    std::vector<QMetaObject::Connection> m_commsConnections;
};

} // namespace Touch
