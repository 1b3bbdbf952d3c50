#pragma once

// Step one of the touch-station helper: the installed themes as a carousel
// of previews; stepping to a theme chooses it at once. While the stations
// use different themes (no theme chosen) it reads "Multiple themes selected".

#include "helpers/helper_page.h"

#include <QModelIndex>

class PreviewStationWidget;
class ThemeModelCoordinator;
class VeskoHeaderLabel;

class SelectThemePage : public HelperPage
{
    Q_OBJECT

public:
    SelectThemePage(HelperWidget& helper, ThemeModelCoordinator& coordinator);
    ~SelectThemePage() override;

    void retranslate() override;
    // The theme the carousel shows; invalid when none.
    QModelIndex currentIndex() const;
    PreviewStationWidget* carousel() const { return m_carousel; }

signals:
    void selectionChanged(const QModelIndex& index);

private:
    void showCoordinatorTheme();

    ThemeModelCoordinator& m_coordinator;
    VeskoHeaderLabel* m_header = nullptr;
    PreviewStationWidget* m_carousel = nullptr;
};
