#pragma once

// The fixture groups a touch station controls, as a list model for the
// theme: one row per group in ascending user-number order, unique by group id
// and by user number. Routes the controller's override reports to the right
// group's remote overrides.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/page_template_entry.h"
#endif
#include "touch/touch_ids.h"
// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "touch/touch_project_data.h"
#endif

#include <QAbstractListModel>
#include <QMetaObject>

#ifndef Q_MOC_RUN
#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/global_fun.hpp>
#include <boost/multi_index/ranked_index.hpp>
#include <boost/multi_index_container.hpp>
#endif

#include <functional>
#include <memory>
#include <vector>

namespace Touch {

class AbstractCommsInterface;
class Group;

class GroupObjectModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role : int {
        GroupIdRole = Qt::UserRole + 1,
        UserNumberRole,
        NameRole,
        ColourRole,
        IntensityOverrideAvailableRole,
        ColourTemperatureOverrideAvailableRole,
        ColourOverrideAvailableRole,
    };

    explicit GroupObjectModel(QObject* parent = nullptr);
    ~GroupObjectModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Dropped, with nothing announced, when the id or the user number is already there.
    void addGroup(GroupId groupId, const ProjectData::Group& record, SpaceId spaceId,
                  const std::vector<PageTemplateEntry>& pageTemplates);
    std::shared_ptr<Group> findGroup(GroupId groupId) const;
    // The group of a row (user-number order); null outside the rows.
    std::shared_ptr<Group> groupAt(int row) const;
    // Every group with its row, in row order: one walk, where groupAt would
    // find each row anew.
    void forEachGroup(const std::function<void(int row, const Group& group)>& visit) const;
    // Every group forgets the controller's override reports, in row order.
    void resetRemote();
    void clear();
    void setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms);

private:
    struct ById;
    struct ByUserNumber;
    static GroupId idOf(const std::shared_ptr<Group>& group);
    static std::uint32_t userNumberOf(const std::shared_ptr<Group>& group);
    using Groups = boost::multi_index_container<
        std::shared_ptr<Group>,
        boost::multi_index::indexed_by<
            boost::multi_index::hashed_unique<boost::multi_index::tag<ById>,
                                              boost::multi_index::global_fun<const std::shared_ptr<Group>&, GroupId,
                                                                             &GroupObjectModel::idOf>>,
            boost::multi_index::ranked_unique<
                boost::multi_index::tag<ByUserNumber>,
                boost::multi_index::global_fun<const std::shared_ptr<Group>&, std::uint32_t,
                                               &GroupObjectModel::userNumberOf>>>>;

    void intensityReported(GroupId groupId, double intensity);
    void colourReported(GroupId groupId, const QColor& colour, double intensity);
    void colourTemperatureReported(GroupId groupId, double intensity, double temperature);
    void overridesInvalidated(SpaceId spaceId);

    Groups m_groups;
    std::shared_ptr<AbstractCommsInterface> m_comms;
    std::vector<QMetaObject::Connection> m_commsConnections;
};

} // namespace Touch
