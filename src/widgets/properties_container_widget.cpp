/*
 * Stacks a tool bar, an optional header and a view in one vertical layout, the view taking the
 * spare height. build() runs once, from the constructor, and the members it leaves unset stay
 * null, which is how header() and scrollArea() report an absent part.
 */
#include "widgets/properties_container_widget.h"

#include "pellin_widgets/layout/semi_scroll_area.h"

#include <QLayout>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The page's margins sit inside the viewport, so the scroll bar stays at the edge.
class MarginScrollArea : public SemiScrollArea
{
public:
    using SemiScrollArea::SemiScrollArea;
    using SemiScrollArea::setViewportMargins;
};

} // namespace

PropertiesContainerWidget::~PropertiesContainerWidget() = default;

void PropertiesContainerWidget::build(QWidget* view, const QList<QAction*>& primary,
                                      const QList<QAction*>& secondary, std::unique_ptr<QWidget> header,
                                      bool scrolled)
{
    m_view = view;
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("propertiesToolBar"));
    m_toolBar->setFocusPolicy(Qt::ClickFocus);
    // Focusable by a click: a reader hears what the strip holds.
    m_toolBar->setAccessibleName(tr("Property actions"));
    for (QAction* action : primary)
        m_toolBar->addAction(action);
    // The expanding spacer pushes what follows to the right; secondary actions A, B, C are added
    // as C, B, A, which leaves A outermost.
    if (!secondary.isEmpty()) {
        auto* spacer = new QWidget(m_toolBar);
        spacer->setObjectName(QStringLiteral("propertiesToolBarSpacer"));
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_toolBar->addWidget(spacer);
        // The first secondary action ends up at the right-hand end.
        for (auto it = secondary.crbegin(); it != secondary.crend(); ++it)
            m_toolBar->addAction(*it);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar, 0);

    const QStyle* style = this->style();
    // The header sits outside the scroll area and stays in place while the view scrolls. Ownership
    // passes from the unique_ptr to this widget as its Qt parent.
    if (header) {
        m_header = header.release();
        m_header->setParent(this);
        m_header->setContentsMargins(style->pixelMetric(QStyle::PM_LayoutLeftMargin), 0,
                                     style->pixelMetric(QStyle::PM_LayoutRightMargin), 0);
        layout->addWidget(m_header, 0);
    }

    if (!scrolled) {
        layout->addWidget(view, 1);
        return;
    }
    auto* scrollArea = new MarginScrollArea(Qt::Vertical, this);
    // The local pointer keeps the derived type, because setViewportMargins() is protected in the
    // base that the member points to.
    m_scrollArea = scrollArea;
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setFrameStyle(0);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(view);
    // Otherwise the view's own margins would add to the viewport's: 9 and 9 would indent the
    // content by 18. A layout set on the view later is not reached.
    if (QLayout* viewLayout = view->layout())
        viewLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea->setViewportMargins(
        style->pixelMetric(QStyle::PM_LayoutLeftMargin), style->pixelMetric(QStyle::PM_LayoutTopMargin),
        style->pixelMetric(QStyle::PM_LayoutRightMargin), style->pixelMetric(QStyle::PM_LayoutBottomMargin));
    layout->addWidget(m_scrollArea, 1);
}
