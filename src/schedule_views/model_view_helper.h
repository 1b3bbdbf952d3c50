#pragma once

// Binds one schedule model to several schedule views on one page (a day or
// week column view beside a month grid): one current date for all, the
// model's date window set to the union of what the visible views show, the
// model's occurrences poured into every visible view when it refills, and
// selections carried between the views. Views that are destroyed while
// registered drop out by themselves.

#include <QDate>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Scheduling {

struct EventInstance;
class AbstractModel;
class AbstractView;

class ModelViewHelper : public QObject
{
public:
    explicit ModelViewHelper(AbstractModel* model, QObject* parent = nullptr);
    ~ModelViewHelper() override;

    void setModel(AbstractModel* model);
    AbstractModel* model() const { return m_model; }

    // The view gets nothing now: it is filled the next time it is shown, the
    // date changes or the model refills.
    int addView(AbstractView* view);
    void removeView(int id);
    int nextViewId() { return m_nextViewId++; }

    // Every view moves to the date (a month page keeps its month when the
    // date shows there as a neighbouring month's day).
    void setDate(const QDate& date);
    // Every view shows the date (a month page turns to its month).
    void showDate(const QDate& date);
    QDate currentDate() const { return m_currentDate; }
    // Whether the model's window spans the hidden views' dates as well (off
    // by default): a page that switches between a week and its month then
    // keeps the model's occurrences and only refills the view it shows.
    void setWindowSpansHiddenViews(bool spans);
    QDate windowFirstDate() const { return m_windowFirst; }
    QDate windowLastDate() const { return m_windowLast; }

    std::set<const EventInstance*> selectedOccurrences() const;
    // Replaces the selection of every visible view without their signals.
    void selectInViews(const std::set<const EventInstance*>& occurrences);
    void selectOccurrence(std::uint32_t eventId, const QDate& date);
    void selectEvent(std::uint32_t eventId);

private:
    void connectModel();
    // The model's occurrences in its order, gathered once per change.
    const std::vector<const EventInstance*>& occurrencePointers() const;
    void rebuild(AbstractView& view) const;
    void occurrencesChanged();
    void rebuildVisible() const;
    void rebuildVisibleExcept(const AbstractView* kept) const;
    // The view holds the model's current occurrences for its dates.
    bool isFilled(const AbstractView& view) const;
    void repaintVisible() const;
    void clearAll() const;
    void viewVisibilityChanged(bool visible);
    enum class WindowUpdate { None, Unchanged, Repopulated };
    WindowUpdate windowStep();
    // The window of the views' dates; the model repopulated when it changed.
    WindowUpdate updateWindow();
    // updateWindow, and the visible views refilled when the window stayed.
    void refreshWindow();
    // Drops the entries of views that are gone.
    void prune();

    QDate m_currentDate;
    QDate m_windowFirst;
    QDate m_windowLast;
    int m_nextViewId = 0;
    std::map<int, QPointer<AbstractView>> m_views;
    bool m_windowSpansHiddenViews = false;
    mutable std::vector<const EventInstance*> m_pointers;
    mutable bool m_pointersCurrent = false;
    mutable std::int64_t m_longestSeconds = 0;
    // What each view was last filled with: its dates and the model's
    // generation (counted up on every change of the occurrences).
    struct Fill
    {
        QDate first;
        QDate last;
        std::uint64_t generation = 0;
        std::size_t items = 0;
    };
    mutable std::map<const AbstractView*, Fill> m_fills;
    mutable std::uint64_t m_generation = 0;
    QPointer<AbstractModel> m_model;
};

} // namespace Scheduling
