/*
 * Holds the upload back until the user ticks a box accepting the loss of overrides. The box is the
 * page's only state: isComplete() reads it, its change is announced as a validity change, and
 * onActivated() clears it. Colours and texts are set by styleChanged() and retranslate(), which
 * the constructor calls once for their first values.
 */
#include "helpers/upload_project/confirm_remove_overrides_page.h"

#include "helpers/helper_widget.h"
#include "node_network/node_watcher.h"
#include "style/vesko_header_label.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

ConfirmRemoveOverridesPage::ConfirmRemoveOverridesPage(HelperWidget& helper, NodeWatcher& watcher)
    : HelperPage(helper), m_watcher(watcher), m_header(new VeskoHeaderLabel(this)), m_warning(new QLabel(this)),
      m_confirm(new QCheckBox(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addItem(createSpacer());
    layout->addWidget(m_warning);
    layout->addWidget(m_confirm);
    layout->addStretch(1);
    m_warning->setWordWrap(true);
    // Without this the helper would not hear that isComplete() has a new answer when the box is
    // ticked or cleared.
    connect(m_confirm, &QCheckBox::stateChanged, this, &HelperPage::validityChanged);
    styleChanged();
    retranslate();
}

void ConfirmRemoveOverridesPage::retranslate()
{
    m_header->setTitle(tr("There are unapplied overrides"));
    m_header->setSubtitle(tr("%1 has overrides that can be applied to this project.").arg(m_watcher.displayName()));
    m_warning->setText(tr("If a project is uploaded without first downloading and applying the overrides, they will "
                          "be permanently lost."));
    m_confirm->setText(tr("I understand"));
}

bool ConfirmRemoveOverridesPage::isComplete() const
{
    return m_confirm->isChecked();
}

void ConfirmRemoveOverridesPage::onActivated()
{
    // Each visit asks again.
    m_confirm->setChecked(false);
}

void ConfirmRemoveOverridesPage::styleChanged()
{
    // Null under any other application style; the warning then keeps the palette it has.
    const auto* style = qobject_cast<const VeskoStyle*>(QApplication::style());
    if (!style)
        return;
    // Works on a copy and replaces only the text brush in the three colour groups, so the label's
    // other colours stay as they were.
    QPalette palette = m_warning->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::WindowText, style->colour(group, VeskoStyle::ErrorText));
    m_warning->setPalette(palette);
}
