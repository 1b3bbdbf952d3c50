/*
 * Frames a gallery page around an empty content widget that the caller fills with its own layout.
 * Widgets made through registerWidget pass through watch, which feeds both tools: the event filter
 * updates the size read-out, and the list drives the background switch. The list holds guarded
 * pointers, so a widget may be destroyed before the page.
 */
#include "helpers/style/style_helper_page.h"

#include "helpers/helper_widget.h"
#include "pellin_widgets/layout/semi_scroll_area.h"
#include "style/vesko_title_label.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

StyleHelperPage::StyleHelperPage(HelperWidget& helper, const QString& title)
    : HelperPage(helper), m_title(new VeskoTitleLabel(this)), m_scroll(new SemiScrollArea(Qt::Vertical, this)),
      m_content(new QWidget), m_size(new QLabel(this)), m_autoFill(new QCheckBox(tr("Auto-fill backgrounds"), this))
{
    setButtonMask(HelperNavigation::Back | HelperNavigation::Finish);
    m_title->setText(title);
    m_scroll->setObjectName(QStringLiteral("styleHelperScrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    // The scroll area takes ownership of the content widget, which was created without a parent.
    m_scroll->setWidget(m_content);
    m_size->setObjectName(QStringLiteral("sizeReadout"));
    m_autoFill->setObjectName(QStringLiteral("autoFillBackgrounds"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_scroll, 1);
    auto* readout = new QFormLayout;
    readout->addRow(tr("Size"), m_size);
    layout->addLayout(readout);
    layout->addWidget(m_autoFill);
    connect(m_autoFill, &QCheckBox::toggled, this, &StyleHelperPage::setAutoFillBackgrounds);
}

void StyleHelperPage::watch(QWidget* widget)
{
    widget->installEventFilter(this);
    m_widgets.append(widget);
}

// The size is taken only as the pointer enters: a widget 120 wide and 32 high reads "120x32", and
// resizing it under the pointer leaves the text as it was. The event is passed on, so the widget
// still receives it.
bool StyleHelperPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        m_size->setText(QStringLiteral("%1x%2").arg(widget->width()).arg(widget->height()));
    }
    return HelperPage::eventFilter(watched, event);
}

void StyleHelperPage::setAutoFillBackgrounds(bool on)
{
    // Read from the page, since a widget's own palette may still hold the red.
    const QColor window = palette().color(QPalette::Window);
    for (QWidget* widget : m_widgets) {
        // A destroyed widget leaves a null entry, as nothing removes entries from the list.
        if (!widget)
            continue;
        QPalette colours = widget->palette();
        colours.setBrush(QPalette::All, QPalette::Window, on ? QBrush(Qt::red) : QBrush(window));
        widget->setPalette(colours);
        widget->setBackgroundRole(on ? QPalette::Window : backgroundRole());
        widget->setAutoFillBackground(on);
    }
}
