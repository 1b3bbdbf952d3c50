#pragma once

// The calendar's filter: "Tag events", the tag sets whose events can be
// scheduled, above "Scene events", the project's spaces, each a list of
// check-mark cards in the colours the calendar paints their events with,
// split by a movable divider. Checking a card only asks the calendar to
// show or hide those events; the marks follow the calendar's view state.

#include "archive/archive_error.h"
#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

class QLabel;
class QListView;
class QSplitter;
class CalendarViewState;
class CheckedVisibleSpacesModel;
class CheckedVisibleTagSetModel;
class EventColourCache;
class SpaceModel;
class TagModel;

class EventFilterWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // The state is the calendar's and outlives the widget; so do the models
    // and colours.
    EventFilterWidget(TagModel& tags, SpaceModel& spaces, EventColourCache& colours, CalendarViewState& state,
                      QWidget* parent = nullptr);
    ~EventFilterWidget() override;

    void saveSplitterPosition();
    void restoreSplitterPosition();
    // The marks again, after the view state changed.
    void refreshChecks();

    QListView* tagSetList() const { return m_tagSetList; }
    QListView* spaceList() const { return m_spaceList; }
    QLabel* tagSetLabel() const { return m_tagSetLabel; }
    QSplitter* splitter() const { return m_splitter; }
    CheckedVisibleTagSetModel* tagSetModel() const { return m_tagSetModel; }
    CheckedVisibleSpacesModel* spacesModel() const { return m_spacesModel; }

    void retranslate() override;

signals:
    void tagSetVisibilityChanged(Archive::ObjectId tagSetId, bool visible);
    void spaceVisibilityChanged(Archive::ObjectId spaceId, bool visible);

private:
    void createModels(TagModel& tags, SpaceModel& spaces);
    void createLayout(EventColourCache& colours);
    QListView* makeList(QAbstractItemModel* model);

    CalendarViewState& m_state;
    CheckedVisibleTagSetModel* m_tagSetModel = nullptr;
    CheckedVisibleSpacesModel* m_spacesModel = nullptr;
    QLabel* m_tagSetLabel = nullptr;
    QLabel* m_spaceLabel = nullptr;
    QListView* m_tagSetList = nullptr;
    QListView* m_spaceList = nullptr;
    QSplitter* m_splitter = nullptr;
};
