#include "widgets/patch/patch_usage_widget.h"

#include "appengine/services/patch_usage.h"

PatchUsageWidget::PatchUsageWidget(PatchUsage& usage, QWidget* parent)
    : TranslatableWidget<QLabel, Ui::NoForm>(parent), m_usage(usage)
{
    setObjectName(QStringLiteral("patchUsageLabel"));
    connect(&m_usage, &PatchUsage::usageChanged, this, &PatchUsageWidget::updateText);
    updateText();
}

PatchUsageWidget::~PatchUsageWidget() = default;

void PatchUsageWidget::retranslate()
{
    updateText();
}

QString PatchUsageWidget::usageText(int used, int capacity)
{
    if (capacity != 0)
        return tr("Used %1 of %n channel(s) (%2%)", nullptr, capacity)
            .arg(used)
            .arg(int((long long)used * 100 / capacity));
    return tr("Used %n channel(s)", nullptr, used);
}

void PatchUsageWidget::updateText()
{
    setText(usageText(m_usage.used(), m_usage.total()));
    // The count is the controller's, the same beside every universe: said
    // where the user asks, so that it is not read as the universe shown.
    setToolTip(tr("Channels the patch uses on the project's controller, over all its universes. "
                  "The grid shows the channels of this universe."));
}
