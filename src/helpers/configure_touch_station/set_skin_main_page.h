#pragma once

// Step two of the touch-station helper: the stations' skin. In state 0 one
// skin for the whole station, chosen in a carousel; in state 1 the tags of
// the skin tag set with the skin linked to each, and a button for the
// default skin; in state 2 the stations use different skin tag sets. The
// link button below switches between linking skins to tags and one skin; it
// is there only in projects with tag sets and usable only once a theme is
// chosen.

#include "helpers/helper_page.h"

#include <QModelIndex>

#include <cstdint>

class AvailableSkinsWidget;
class CardButton;
class QStackedWidget;
class SelectSkinTagWidget;
class ThemeModelCoordinator;
class VeskoHeaderLabel;
class VeskoSubtitleLabel;

class SetSkinMainPage : public HelperPage
{
    Q_OBJECT

public:
    enum PageState : int
    {
        OneSkin = 0,
        SkinsLinkedToTags = 1,
        MultipleTagSets = 2,
    };
    Q_ENUM(PageState)

    SetSkinMainPage(HelperWidget& helper, ThemeModelCoordinator& coordinator);
    ~SetSkinMainPage() override;

    void retranslate() override;
    PageState state() const { return m_state; }

    VeskoHeaderLabel* header() const { return m_header; }
    AvailableSkinsWidget* skins() const { return m_skins; }
    SelectSkinTagWidget* tags() const { return m_tags; }
    CardButton* linkButton() const { return m_link; }
    CardButton* defaultSkinButton() const { return m_defaultSkin; }
    VeskoSubtitleLabel* multipleTagSetsLabel() const { return m_multiple; }
    QStackedWidget* stack() const { return m_stack; }

signals:
    void tagPressed(const QModelIndex& data);
    void defaultSkinChangeRequested();
    void stateChangeRequested(SetSkinMainPage::PageState newState);

private:
    void onSkinTagSetChanged(std::uint32_t tagSetId);

    VeskoHeaderLabel* m_header = nullptr;
    QStackedWidget* m_stack = nullptr;
    AvailableSkinsWidget* m_skins = nullptr;
    SelectSkinTagWidget* m_tags = nullptr;
    VeskoSubtitleLabel* m_multiple = nullptr;
    CardButton* m_link = nullptr;
    CardButton* m_defaultSkin = nullptr;
    PageState m_state = OneSkin;
    ThemeModelCoordinator& m_coordinator;
};
