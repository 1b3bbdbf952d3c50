#pragma once

// The ballasts found on the DALI bus as cards, with highlighting of all of
// them (or of single ones through a card's beacon) and the buttons that
// address new ballasts, readdress all and discover again, in a column beside
// the ballasts with the last run's result, so that the list keeps the page's
// height. A click on a card
// asks to readdress (or resolve the clash of) that ballast; a click that used
// the card's beacon does not.

#include "helpers/helper_page.h"

#include <QPersistentModelIndex>

#include <array>

class CardButton;
class DaliDiscoveryHelperEngine;
class DiscoveredDaliBallastDelegate;
class DiscoveredDaliBallastRows;
class QLabel;
class QListView;
class QScrollArea;
class VeskoHeaderLabel;

class DiscoveredDaliBallastsPage : public HelperPage
{
    Q_OBJECT

public:
    DiscoveredDaliBallastsPage(HelperWidget& helper, DaliDiscoveryHelperEngine& engine);

    void retranslate() override;
    void styleChanged() override;
    QListView* view() const { return m_view; }
    VeskoHeaderLabel* header() const { return m_header; }
    // The last discovery's or addressing run's result in words, with the
    // ballasts that moved; it scrolls in its area when long.
    QLabel* resultLabel() const { return m_result; }
    QScrollArea* resultArea() const { return m_resultArea; }
    // Address, readdress all, discover.
    CardButton* button(int i) const { return m_buttons.at(std::size_t(i)); }

signals:
    void ballastActivated(int address);

private:
    void onClicked(const QModelIndex& index);
    void updateSubtitle();
    void updateDescriptions();
    void updateResult();
    void followBallastModel();

    DaliDiscoveryHelperEngine& m_engine;
    VeskoHeaderLabel* m_header;
    QScrollArea* m_resultArea;
    QLabel* m_result;
    QListView* m_view;
    DiscoveredDaliBallastRows* m_rows;
    QMetaObject::Connection m_resetConnection;
    DiscoveredDaliBallastDelegate* m_delegate;
    std::array<CardButton*, 3> m_buttons{};
    QPersistentModelIndex m_edited;
};
