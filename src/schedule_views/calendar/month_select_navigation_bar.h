#pragma once

// A navigation bar whose month button opens a page of the twelve months:
// while the user chooses, the arrows step years and the bar shows the year;
// picking a month shows it and closes the choice, as does any other change
// of the shown month.

#include "schedule_views/calendar/navigation_bar.h"

#include "pellin_widgets/translatable_widget.h"

#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace Scheduling::Calendar {

class MonthsOfYearPage;

class MonthSelectNavigationBar : public TranslatableWidget<NavigationBar, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MonthSelectNavigationBar)

public:
    explicit MonthSelectNavigationBar(QWidget* parent = nullptr);
    ~MonthSelectNavigationBar() override;

    bool isChoosingMonth() const { return m_yearChoice.has_value(); }
    std::optional<int> yearChoice() const { return m_yearChoice; }
    const std::shared_ptr<MonthsOfYearPage>& monthsPage() const { return m_monthsPage; }
    QAction* selectMonthAction() const { return m_selectMonthAction.get(); }
    QToolButton* monthButton() const { return m_monthButton; }
    QLabel* yearLabel() const { return m_yearLabel; }

    void showMonthAndYear(Pellin::Month month, int year) override;
    void showNext() override;
    void showPrevious() override;
    void retranslate() override;

private:
    void enterMonthChoice();
    void leaveMonthChoice();
    void takeChosenMonth();
    void stepYear(int delta);
    void updateArrowToolTips();
    void showMonthText();

    std::optional<int> m_yearChoice;
    bool m_updatingPage = false;
    std::shared_ptr<MonthsOfYearPage> m_monthsPage;
    std::unique_ptr<QAction> m_selectMonthAction;
    QToolButton* m_monthButton;
    QLabel* m_yearLabel;
    QStackedWidget* m_stack;
};

} // namespace Scheduling::Calendar
