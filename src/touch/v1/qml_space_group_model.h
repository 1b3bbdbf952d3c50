#pragma once

// One flat list of spaces each followed by its groups, for touch pages that
// control both (intensity, colour and colour-temperature overrides). The
// spaces and their order come from a space filter the theme sets; the
// groups of each space come from the group model, by user number. The list
// is rebuilt in full on every setting and on every structural change of the
// space filter; changes of the group model alone are not followed.

#include <QAbstractListModel>
#include <QIdentityProxyModel>
#include <QMetaObject>
#include <QPointer>
#include <QSortFilterProxyModel>

#include <cstdint>
#include <memory>
#include <vector>

namespace Touch::V1 {

class QmlGroupObjectModel;

class QmlSpaceGroupModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY modelChanged)
    Q_PROPERTY(QSortFilterProxyModel* spaceSortFilterModel READ spaceSortFilterModel WRITE setSpaceSortFilterModel
                   NOTIFY modelChanged)
    Q_PROPERTY(QIdentityProxyModel* groupProxyModel READ groupProxyModel WRITE setGroupProxyModel NOTIFY modelChanged)
    Q_PROPERTY(uint rootSpaceId READ rootSpaceId WRITE setRootSpaceId)
    Q_PROPERTY(bool templatelessPagesVisible READ templatelessPagesVisible WRITE setTemplatelessPagesVisible)
    Q_PROPERTY(bool includeParent READ includeParent WRITE setIncludeParent)
    Q_PROPERTY(bool groupsVisible READ groupsVisible WRITE setGroupsVisible)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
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
        IsSpaceRole,
    };

    explicit QmlSpaceGroupModel(QObject* parent = nullptr);
    ~QmlSpaceGroupModel() override;

    int count() const { return rowCount(); }
    QSortFilterProxyModel* spaceSortFilterModel() const { return m_spaces; }
    void setSpaceSortFilterModel(QSortFilterProxyModel* model);
    QIdentityProxyModel* groupProxyModel() const { return m_groups; }
    void setGroupProxyModel(QIdentityProxyModel* model);
    uint rootSpaceId() const { return m_rootSpaceId; }
    void setRootSpaceId(uint id);
    bool templatelessPagesVisible() const { return m_templatelessPagesVisible; }
    void setTemplatelessPagesVisible(bool visible);
    bool includeParent() const { return m_includeParent; }
    void setIncludeParent(bool include);
    bool groupsVisible() const { return m_groupsVisible; }
    void setGroupsVisible(bool visible);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void modelChanged();

private:
    enum class Kind { Space, Group };
    struct Entry
    {
        Kind kind;
        // The row in the model that holds the object: the space filter's
        // source for a space, the group model for a group.
        int row;
    };
    // The group rows of each parent space, in the order a group filter for
    // that space lists them. Kept from one rebuild to the next and dropped
    // on any change of the group model or of the setting it depends on, so
    // every rebuild sees the group model as it is.
    class GroupIndex;

    void rebuild();
    // A structural change of the space filter: rebuilt now, or once at the
    // end of the filter's refiltering, which removes and inserts its rows
    // in as many pieces as the sort order scatters them.
    void spacesChanged();
    void addGroups(std::uint32_t spaceId, GroupIndex* index);
    GroupIndex* groupIndex();
    void dropGroupIndex();

    QPointer<QSortFilterProxyModel> m_spaces;
    QPointer<QIdentityProxyModel> m_groups;
    std::vector<QMetaObject::Connection> m_spaceConnections;
    bool m_refiltering = false;
    bool m_spacesChanged = false;
    std::vector<QMetaObject::Connection> m_groupConnections;
    std::unique_ptr<GroupIndex> m_groupIndex;
    std::vector<Entry> m_rows;
    uint m_rootSpaceId = 0xFFFFFFFFu;
    bool m_templatelessPagesVisible = false;
    bool m_includeParent = true;
    bool m_groupsVisible = true;
};

} // namespace Touch::V1
