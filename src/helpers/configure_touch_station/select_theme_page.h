#pragma once

// Step one of the touch-station helper: the installed themes as a carousel
// of previews; stepping to a theme chooses it at once. While the stations
// use different themes (no theme chosen) it reads "Multiple themes selected".
// A theme that cannot draw a station (its files damaged, its layout not
// compiling) is shown with the reason under it and never chosen: the
// stations keep the theme they had, and Next waits until a usable theme is
// shown.

#include "helpers/helper_page.h"

#include <QModelIndex>
#include <QString>

#include <memory>

class PreviewStationWidget;
class QLabel;
class ThemeModelCoordinator;
class VeskoHeaderLabel;

namespace Touch {
class ThemeCheck;
} // namespace Touch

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
    QLabel* problemLabel() const { return m_problem; }
    bool isComplete() const override { return m_problemText.isEmpty(); }
    QString incompleteReason() const override;

signals:
    void selectionChanged(const QModelIndex& index);

private:
    // The lines kept for the message under the carousel.
    static constexpr int ProblemLines = 3;

    void showCoordinatorTheme();
    // Says why the shown theme cannot be used, or nothing; true when it can.
    bool showProblemOf(const QModelIndex& index);

    ThemeModelCoordinator& m_coordinator;
    std::unique_ptr<Touch::ThemeCheck> m_check;
    VeskoHeaderLabel* m_header = nullptr;
    PreviewStationWidget* m_carousel = nullptr;
    QLabel* m_problem = nullptr;
    QString m_problemText;
};
