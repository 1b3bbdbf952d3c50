/*
 * Lays out a page with two logos above and below the support widget in a left column, and the
 * suggestions widget beside it. The logos are loaded at the end of construction and again on a
 * style change, through the same function.
 */
#include "widgets/home_widget.h"

#include "pellin_core/gui/interface_scale.h"
#include "style/svg_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

HomeWidget::HomeWidget(const Parts& parts, QWidget* parent)
    : QWidget(parent)
    , m_topLogo(new SvgView(this))
    , m_bottomLogo(new SvgView(this))
    , m_support(new SupportWidget(parts.links, parts.showWalkthroughs, this))
    , m_suggestions(new SuggestionsWidget(parts.suggestions, parts.actions, this))
{
    setObjectName(QStringLiteral("homeWidget"));
    m_topLogo->setMinimumWidth(int(Pellin::dpiScaled(200)));
    m_topLogo->setFixedHeight(int(Pellin::dpiScaled(50)));
    m_bottomLogo->setMinimumWidth(int(Pellin::dpiScaled(200)));
    m_bottomLogo->setFixedHeight(int(Pellin::dpiScaled(30)));
    auto* column = new QVBoxLayout;
    column->addWidget(m_topLogo, 0);
    // Only the support widget stretches in the column, since the logos have fixed heights;
    // likewise the suggestions take the spare width of the page.
    column->addWidget(m_support, 1);
    column->addWidget(m_bottomLogo, 0);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(column, 0);
    layout->addWidget(m_suggestions, 1);
    loadLogos();
}

HomeWidget::~HomeWidget() = default;

void HomeWidget::loadLogos()
{
    // The paths do not change with the theme, so only loading them again can bring other pictures.
    m_topLogo->load(QStringLiteral("lmri:/images/app_logo.svg"));
    m_bottomLogo->load(QStringLiteral("lmri:/images/vendor_logo.svg"));
}

bool HomeWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        loadLogos();
    // The base class still has to see the style change, so the event is passed on and not
    // consumed.
    return QWidget::event(event);
}
