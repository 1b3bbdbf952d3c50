#include "widgets/patch/patch_usage_widget.h"

#include "appengine/services/patch_usage.h"
#include "models/patch_model.h"

#include <algorithm>

PatchUsageWidget::PatchUsageWidget(PatchUsage& usage, const PatchModel& shown, QWidget* parent)
    : TranslatableWidget<QLabel, Ui::NoForm>(parent), m_usage(usage), m_shown(shown)
{
    setObjectName(QStringLiteral("patchUsageLabel"));
    connect(&m_usage, &PatchUsage::usageChanged, this, &PatchUsageWidget::updateText);
    connect(&m_shown, &PatchModel::patchChanged, this, &PatchUsageWidget::updateText);
    connect(&m_shown, &PatchModel::universeChanged, this, &PatchUsageWidget::updateText);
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

QString PatchUsageWidget::universeText(int used, int channels)
{
    return tr("%1 of %n channel(s) on this universe", nullptr, channels).arg(used);
}

QString PatchUsageWidget::headerText(const QString& universe, const QString& controller)
{
    return tr("%1 · Controller: %2").arg(universe, controller);
}

void PatchUsageWidget::updateText()
{
    QString controller = usageText(m_usage.used(), m_usage.total());
    // Without a unit the limit is unknown, not absent: said while patching,
    // so that assigning a smaller controller later is no surprise.
    if (m_usage.total() == 0 && m_usage.awaitsUnit())
        controller = tr("%1 (the limit is the controller unit's, once one is assigned)").arg(controller);
    if (m_shown.universeId() < 0) {
        setText(controller);
    } else {
        // The model's entries never overlap: their spans add up to the channels taken.
        long long used = 0;
        for (const PatchModel::Patch& entry : m_shown.entries())
            used += entry.channelCount;
        const int channels = int(m_shown.channelCount());
        setText(headerText(universeText(int(std::min<long long>(used, channels)), channels), controller));
    }
    // Whose count is whose, said where the user asks.
    setToolTip(tr("The first count is the universe shown in the grid; the controller's counts the channels "
                  "the patch uses on the project's controller, over all its universes."));
}
