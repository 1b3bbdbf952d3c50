#pragma once

// The hub of the configure-controller helper: one card per group of the
// controller's settings (network, users, clock, storage, advanced), each with
// a one-line summary of its current value, and a notice that says why all but
// the network are off while the controller is on another network or runs
// other firmware. The clock card's time advances every half second while the
// page is shown, read from the last reported clock without asking the
// controller.

#include "helpers/helper_page.h"

#include <array>

class CardButton;
class ConfigureControllerHelperModel;
class QLabel;
class QTimer;
class VeskoTitleLabel;

class ConfigureControllerMenuPage : public HelperPage
{
    Q_OBJECT

public:
    enum Card { NetworkCard, UsersCard, ClockCard, StorageCard, AdvancedCard, CardCount };
    static constexpr int ClockRefreshMs = 500;

    ConfigureControllerMenuPage(HelperWidget& helper, ConfigureControllerHelperModel& model);

    void retranslate() override;

    CardButton* card(Card card) const { return m_cards[std::size_t(card)]; }
    QLabel* notice() const { return m_notice; }
    QTimer* clockTimer() const { return m_timer; }
    // The page id each card leads to.
    static int pageOf(Card card);

signals:
    void activated(int pageId);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void updateStates();
    void updateDescriptions();
    void refreshClock();
    void setDescription(Card card, const QString& text, bool shown);

    ConfigureControllerHelperModel& m_model;
    VeskoTitleLabel* m_title;
    std::array<CardButton*, CardCount> m_cards{};
    QLabel* m_notice;
    QTimer* m_timer;
};
