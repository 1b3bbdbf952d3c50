/*
 * Stacks a title over a subtitle and decides for each whether it is visible. A change of either
 * text or of the hide flags ends in applyVisibility, which works from the current state, so the
 * order of the calls does not matter.
 */
#include "style/vesko_header_label.h"

#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"

#include <QVBoxLayout>

VeskoHeaderLabel::VeskoHeaderLabel(QWidget* parent)
    : QWidget(parent)
    , m_titleLabel(new VeskoTitleLabel(this))
    , m_subtitleLabel(new VeskoSubtitleLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_subtitleLabel);
}

void VeskoHeaderLabel::setTitle(const QString& text)
{
    m_titleLabel->setText(text);
    applyVisibility();
}

void VeskoHeaderLabel::setSubtitle(const QString& text)
{
    m_subtitleLabel->setText(text);
    applyVisibility();
}

void VeskoHeaderLabel::setHideWhenEmpty(int flags, bool on)
{
    // Only the given bits change: with flags 3, switching off 2 leaves 1.
    if (on)
        m_hideWhenEmpty |= flags;
    else
        m_hideWhenEmpty &= ~flags;
    applyVisibility();
}

void VeskoHeaderLabel::applyVisibility()
{
    // setVisible, not show/hide: the labels follow the header when it is shown later.
    m_titleLabel->setVisible(!m_titleLabel->text().isEmpty() || !(m_hideWhenEmpty & HideEmptyTitle));
    // With flags 2, an empty subtitle is hidden while an empty title keeps its line.
    m_subtitleLabel->setVisible(!m_subtitleLabel->text().isEmpty() || !(m_hideWhenEmpty & HideEmptySubtitle));
}
