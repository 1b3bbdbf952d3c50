#pragma once

// Puts a check box on every tag set of a tag-set list: whether the Tags page
// of the touch stations being configured shows that tag set. Several
// stations are edited at once, so a row reads checked when every station
// shows the set, unchecked when none does and partly checked when they
// differ; a change applies to every station. The stations' sets are held
// here until the page coordinator writes them.

#include "pellin_core/id_set.h"

#include <QIdentityProxyModel>

#include <cstdint>
#include <map>

class CheckableTagSetProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    // The tag-set id of a source row.
    static constexpr int TagSetIdRole = Qt::UserRole;

    using ShownTagSets = std::map<std::uint32_t, Pellin::Bitvector>;

    explicit CheckableTagSetProxyModel(QObject* parent = nullptr);
    ~CheckableTagSetProxyModel() override;

    // By station id: the tag sets each station shows.
    const ShownTagSets& shownTagSets() const { return m_shown; }
    void setShownTagSets(ShownTagSets shown);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool tagSetId(const QModelIndex& index, std::uint32_t& id) const;
    Qt::CheckState checkState(std::uint32_t tagSetId) const;

    ShownTagSets m_shown;
};
