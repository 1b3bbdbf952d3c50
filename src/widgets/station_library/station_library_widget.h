#pragma once

// The station library of the painter panel's devices page: the station
// models by name, as cards. Clicking a card arms the plan's station painter
// with the model (the next click on the plan places a station), clicking it
// again disarms it; dragging a card places the station where it is dropped.
// The armed model's card is drawn selected.

#include <QWidget>

class QAbstractItemModel;
class StationLibraryProxyModel;
class StationLibraryView;
class StationPainter;

class StationLibraryWidget : public QWidget
{
    Q_OBJECT

public:
    // `models` lists the station models, their key under Qt::UserRole + 1.
    StationLibraryWidget(StationPainter& painter, QAbstractItemModel& models, QWidget* parent = nullptr);
    ~StationLibraryWidget() override;

    void scrollToTop();
    StationLibraryView* view() const { return m_view; }
    StationLibraryProxyModel* proxy() const { return m_proxy; }

private:
    StationLibraryProxyModel* m_proxy = nullptr;
    StationLibraryView* m_view = nullptr;
};
