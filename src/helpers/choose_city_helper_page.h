#pragma once

// The city list of the set-location helper: typing filters the cities by any
// part of their name or country (ignoring case); Up and Down move through the
// list and Return or a click chooses the city, whose location is announced.

#include "helpers/helper_page.h"

class LocationData;
class QListView;
class QSortFilterProxyModel;
class SearchField;
class VeskoItemDelegate;
class VeskoTitleLabel;
namespace Scheduling::Geo {
class CityModel;
} // namespace Scheduling::Geo

class ChooseCityHelperPage : public HelperPage
{
    Q_OBJECT

public:
    ChooseCityHelperPage(HelperWidget& helper, Scheduling::Geo::CityModel& cities);

    void retranslate() override;
    void chooseCity(const QModelIndex& index);

    SearchField* searchField() const { return m_search; }
    QListView* list() const { return m_list; }
    QSortFilterProxyModel* proxy() const { return m_proxy; }

signals:
    void citySelected(const LocationData& data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleSearchKey(int key);

    VeskoTitleLabel* m_title = nullptr;
    SearchField* m_search = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    QListView* m_list = nullptr;
    VeskoItemDelegate* m_delegate = nullptr;
};
