#pragma once

// The page of the "Home" tab while a project is open: on the left the
// program's logo, the grid of support buttons and the maker's logo; on the
// right the strip of suggestion cards.

#include "widgets/suggestions_widget.h"
#include "widgets/support_widget.h"

#include <QWidget>

class SvgView;

class HomeWidget : public QWidget
{
    Q_OBJECT

public:
    struct Parts
    {
        QAbstractItemModel* suggestions = nullptr;
        SuggestionsWidget::Actions actions;
        SupportWidget::Links links;
        std::function<void()> showWalkthroughs;
    };

    explicit HomeWidget(const Parts& parts, QWidget* parent = nullptr);
    ~HomeWidget() override;

    SuggestionsWidget* suggestions() const { return m_suggestions; }
    SupportWidget* support() const { return m_support; }

protected:
    bool event(QEvent* event) override;

private:
    // Again on a theme change, which brings the theme's files.
    void loadLogos();

    SvgView* m_topLogo;
    SvgView* m_bottomLogo;
    SupportWidget* m_support;
    SuggestionsWidget* m_suggestions;
};
