#pragma once

// A navigation bar with arrows that step months and the month and year as a
// title between them.

#include "schedule_views/calendar/navigation_bar.h"

#include "pellin_widgets/translatable_widget.h"

class QLabel;

namespace Scheduling::Calendar {

class BasicNavigationBar : public TranslatableWidget<NavigationBar, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BasicNavigationBar)

public:
    explicit BasicNavigationBar(QWidget* parent = nullptr);

    QString title() const;

    void showMonthAndYear(Pellin::Month month, int year) override;
    void showNext() override;
    void showPrevious() override;
    void retranslate() override;

private:
    QLabel* m_titleLabel;
};

} // namespace Scheduling::Calendar
