#pragma once

// The schedule helper's choice of what an event schedules: a tag, chosen
// through its tag set, or a scene, chosen through its space. The page only
// records the choice; the helper commits it as a command. A list with one
// row only chooses that row by itself.

#include "helpers/helper_page.h"
#include "helpers/schedule/schedule_helper_services.h"

#include <cstdint>

class QLabel;
class QListView;
class QStackedWidget;
class QStandardItemModel;
class SceneFilterModel;
class SchedulableTagSetsFilterModel;
class VeskoTitleLabel;

class SelectEventObjectPage : public HelperPage
{
    Q_OBJECT

public:
    static constexpr std::int64_t None = -1;
    static constexpr int KindRole = 257;
    static constexpr int KindDescriptionRole = 258;

    SelectEventObjectPage(HelperWidget& helper, const ScheduleHelperServices& services);
    ~SelectEventObjectPage() override;

    // 47 tag, 48 scene, -1 none.
    std::int64_t objectArray() const { return m_objectArray; }
    std::int64_t objectId() const { return m_objectId; }
    // The chosen tag set or space.
    std::int64_t parentId() const { return m_parentId; }

    // Selects the committed event's kind, and its space and scene or its tag
    // set and tag.
    void showEventObject(std::uint32_t eventId);

    bool isComplete() const override;
    void onActivated() override;
    void retranslate() override;

    // Parts, for tests.
    QListView* kindList() const { return m_kindList; }
    QListView* tagSetList() const { return m_tagSetList; }
    QListView* tagList() const { return m_tagList; }
    QListView* spaceList() const { return m_spaceList; }
    QListView* sceneList() const { return m_sceneList; }
    QStackedWidget* firstStack() const { return m_firstStack; }
    QStackedWidget* secondStack() const { return m_secondStack; }
    QStandardItemModel* kindModel() const { return m_kinds; }

private:
    void buildModels();
    void buildLists();
    void kindSelectionChanged();
    void tagSetSelectionChanged();
    void spaceSelectionChanged();
    void objectSelectionChanged(QListView* list, int idRole);
    // Selects the only row under the list's root; whether there was one.
    static bool autoSelect(QListView& list);
    static void clearSelection(QListView& list);
    static void select(QListView& list, const QModelIndex& index);
    void updatePlaceholder();

    ScheduleHelperServices m_services;
    std::int64_t m_objectArray = None;
    std::int64_t m_objectId = None;
    std::int64_t m_parentId = None;
    QStandardItemModel* m_kinds = nullptr;
    SchedulableTagSetsFilterModel* m_tagSets = nullptr;
    SceneFilterModel* m_scenes = nullptr;
    VeskoTitleLabel* m_title = nullptr;
    QListView* m_kindList = nullptr;
    QStackedWidget* m_firstStack = nullptr;
    QLabel* m_firstPlaceholder = nullptr;
    QListView* m_tagSetList = nullptr;
    QListView* m_spaceList = nullptr;
    QStackedWidget* m_secondStack = nullptr;
    QLabel* m_secondPlaceholder = nullptr;
    QListView* m_tagList = nullptr;
    QListView* m_sceneList = nullptr;
};
