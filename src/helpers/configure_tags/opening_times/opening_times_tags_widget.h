#pragma once

// The "Tags" view of an opening-times set: the week that stands for every
// week as a grid of weekday columns with the time of day running down, the
// set's open periods drawn on it. Periods are drawn, moved and resized with
// the mouse (each change one undo command), deleted with Delete, and created
// or edited through the open-period page, which the helper opens when this
// widget asks (`addPeriod`, `editPeriod`).

#include "helpers/configure_tags/configure_tag_set_widget.h"
#include "helpers/configure_tags/opening_times/time_range_in_week.h"
#include "scheduling/views/event_instance.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class EventColourCache;
class OpeningTimesMouseHandler;
class PlanTransformController;
class QAction;
class QLabel;
class QToolBar;
class VeskoScheduleColumnView;

class OpeningTimesTagsWidget : public ConfigureTagSetWidget
{
    Q_OBJECT

public:
    explicit OpeningTimesTagsWidget(const ConfigureTagsServices& services, QWidget* parent = nullptr);
    ~OpeningTimesTagsWidget() override;

    std::uint8_t getTagSetType() const override;
    void retranslate() override;

    QAction* addAction() const { return m_add; }
    QAction* editAction() const { return m_edit; }
    QAction* deleteAction() const { return m_delete; }
    VeskoScheduleColumnView* view() const { return m_view; }
    OpeningTimesMouseHandler* mouseHandler() const { return m_handler; }
    PlanTransformController* zoomController() const { return m_zoom; }
    const std::set<std::uint32_t>& selection() const { return m_selection; }
    // The periods as drawn: on the shown week, in the model's order.
    const std::vector<Scheduling::EventInstance>& shownPeriods() const { return m_items; }

signals:
    void addPeriod(TimeRangeInWeek range);
    void editPeriod(std::int64_t eventId);

protected:
    void loadTagSet(std::uint32_t tagSetId) override;
    void refresh(std::uint32_t tagSetId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createActions();
    void createView();
    QToolBar* createToolBar();
    void loadIcons();
    void rebuildItems();
    void updateActions();
    void deleteSelected();
    bool handleZoomKey(const QKeyEvent& key, bool apply);

    std::unique_ptr<EventColourCache> m_colours;
    QAction* m_add = nullptr;
    QAction* m_edit = nullptr;
    QAction* m_delete = nullptr;
    QLabel* m_description = nullptr;
    VeskoScheduleColumnView* m_view = nullptr;
    OpeningTimesMouseHandler* m_handler = nullptr;
    PlanTransformController* m_zoom = nullptr;
    // Whether the first showing fitted the whole day into the view.
    bool m_fitted = false;
    std::set<std::uint32_t> m_selection;
    // What the view's items point at; replaced only after the view let go.
    std::vector<Scheduling::EventInstance> m_items;
};
