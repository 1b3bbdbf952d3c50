#pragma once

// The DALI page of the integrations helper: for the chosen DALI interface,
// one row per DALI group (0 to 15) with the space that masters the group's
// intensity and the space or tag set a scene recall on the group maps to.
// The list of DALI universes shows only when there are two or more. Every
// choice is pushed at once onto the page's own undo stack; Commit keeps them
// as one step, Cancel (after asking) reverts them. The table follows the
// committed settings through a queued refresh, so undo updates it too.

#include "helpers/helper_page.h"

#include <QAbstractItemModel>

#include <array>
#include <cstdint>
#include <memory>

class ColumnHeaderLayout;
class DaliIntegrationSpaceModel;
class DaliUniverseListView;
class QComboBox;
class QGridLayout;
class QLabel;
class QSplitter;
class SpaceOrTagSetComboBox;
class UndoFramework;
class VeskoTitleLabel;

namespace Archive {
class ObjectTransponder;
}

class ConfigureDaliIntegrationPage : public HelperPage
{
    Q_OBJECT

public:
    static constexpr int GroupCount = 16;

    // The models outlive the page: the application's spaces, tag sets and
    // universes (the universe proxy model).
    struct Models
    {
        QAbstractItemModel& spaces;
        QAbstractItemModel& tagSets;
        QAbstractItemModel& universes;
    };

    ConfigureDaliIntegrationPage(HelperWidget& helper, UndoFramework& undo, const Models& models);
    ~ConfigureDaliIntegrationPage() override;

    void retranslate() override;
    void onActivated() override;
    bool isComplete() const override;
    bool canLeave(HelperLeaveReason reason) override;

    std::int32_t interfaceNumber() const { return m_interface; }
    DaliUniverseListView* universeList() const { return m_universes; }
    QWidget* leftPane() const { return m_left; }
    QWidget* rightPane() const { return m_right; }
    QComboBox* intensityBox(int group) const { return m_intensity[std::size_t(group)]; }
    SpaceOrTagSetComboBox* sceneRecallBox(int group) const { return m_recall[std::size_t(group)]; }
    QLabel* groupLabel(int group) const { return m_groupLabels[std::size_t(group)]; }
    QLabel* groupHeading() const { return m_groupHeading; }
    QGridLayout* table() const { return m_table; }

private:
    QWidget* buildLeftPane(QAbstractItemModel& universes);
    QWidget* buildRightPane(const Models& models);
    void buildRow(int group, const Models& models);
    void onUniverseChanged(std::int32_t universeId);
    void refresh();
    void queueRefresh();
    void pushIntensity(int group, int row);
    void pushSceneRecall(int group, std::int32_t arrayId, std::int32_t objectId);

    UndoFramework& m_undo;
    std::int32_t m_interface = -1;
    bool m_refreshQueued = false;
    std::unique_ptr<Archive::ObjectTransponder> m_listener;
    DaliIntegrationSpaceModel* m_spaceModel = nullptr;
    VeskoTitleLabel* m_title = nullptr;
    QLabel* m_interfaceHeading = nullptr;
    DaliUniverseListView* m_universes = nullptr;
    QLabel* m_groupHeading = nullptr;
    QLabel* m_intensityHeading = nullptr;
    QLabel* m_recallHeading = nullptr;
    ColumnHeaderLayout* m_headings = nullptr;
    QGridLayout* m_table = nullptr;
    QSplitter* m_splitter = nullptr;
    QWidget* m_left = nullptr;
    QWidget* m_right = nullptr;
    std::array<QLabel*, GroupCount> m_groupLabels{};
    std::array<QComboBox*, GroupCount> m_intensity{};
    std::array<SpaceOrTagSetComboBox*, GroupCount> m_recall{};
};
