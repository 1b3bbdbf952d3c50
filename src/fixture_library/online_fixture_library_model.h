#pragma once

// The fixture modes the online library offers (its local index) as a
// three-column tree of manufacturers, fixtures and modes with check boxes:
// which modes are installed ("Local") and which of those the service has a
// newer copy of ("Local*"), whether all, some or none of the manufacturers are
// checked, and the service paths of the checked modes for a batch download.

#include "pellin_core/framework/tree_model.h"

#include <QStringList>

#include <cstdint>
#include <map>
#include <utility>

class FixtureLibrary;
class ManufacturerTreeModelItem;
class OnlineFixtureLibrary;
class OnlineLibraryTreeModelItem;
class QSqlQuery;

class OnlineFixtureLibraryModel : public TreeModel
{
    Q_OBJECT

public:
    enum AllChecked : unsigned { NoneChecked = 0, SomeChecked = 1, AllCheckedState = 2 };

    OnlineFixtureLibraryModel(const FixtureLibrary& library, OnlineFixtureLibrary& online, QObject* parent = nullptr);
    ~OnlineFixtureLibraryModel() override;

    // Rebuilds the tree from the index inside one model reset.
    void refresh();

    // The online copy is newer in at least one of the two numbers and older in
    // neither; a local number that is not set (65535) always asks for an update.
    static bool updateAvailable(std::uint16_t onlineRevision, std::uint16_t onlineGenerator,
                                std::uint16_t localRevision, std::uint16_t localGenerator);

    void checkAllFixtures(unsigned state);
    void updateAllLocalFixtures(unsigned state);
    QStringList getFixtureDownloadList() const;
    // Children of the row that are checked, and partly checked.
    std::pair<int, int> checkedItemCount(const QModelIndex& row) const;
    unsigned getAllCheckedState() const { return m_allChecked; }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void allItemsCheckedStateChanged(unsigned state);

private:
    struct IndexRow;
    void addRow(const IndexRow& row, std::map<std::uint16_t, std::vector<std::uint32_t>>& addedModels);
    void setCheckState(const QModelIndex& index, int state);
    void updateAncestors(const QModelIndex& index);
    void updateAllChecked(int state);
    void updateLocal(TreeModelItem* item, unsigned state);

    const FixtureLibrary& m_library;
    OnlineFixtureLibrary& m_online;
    std::map<std::uint16_t, ManufacturerTreeModelItem*> m_manufacturers;
    unsigned m_allChecked = NoneChecked;
};
