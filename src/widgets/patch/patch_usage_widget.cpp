/*
 * Writes the label's figures afresh from the usage service and the patch model whenever either
 * reports a change, the language changes or the stacking is switched. `updateText` builds two
 * strings: the one-line form, kept in `m_oneLine`, and the form shown, which may be split over two
 * lines. The static helpers only word the numbers they are given. A page that decides on stacking
 * can listen to `figuresChanged`, compare `oneLineWidth` with its room and call `setStacked`.
 */
#include "widgets/patch/patch_usage_widget.h"

#include "appengine/services/patch_usage.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/output/universe.h"
#include "models/patch_model.h"
#include "pellin_core/calendar_names.h"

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

// The percentage is cut, not rounded: 511 of 512 reads 99%, and only a full controller reads 100%.
// The product is taken in 64 bits so that a large count does not overflow, and capacity 0 skips
// the division.
QString PatchUsageWidget::usageText(int used, int capacity)
{
    if (capacity != 0)
        return tr("Used %1 of %n channel(s) (%2%)", nullptr, capacity)
            .arg(Pellin::numberText(used), Pellin::numberText(int((long long)used * 100 / capacity)));
    return tr("Used %n channel(s)", nullptr, used);
}

QString PatchUsageWidget::universeText(int used, int channels)
{
    return tr("%1 of %n channel(s) on this universe", nullptr, channels).arg(Pellin::numberText(used));
}

QString PatchUsageWidget::busText(int used, int addresses)
{
    return tr("%1 of %n address(es) on this bus", nullptr, addresses).arg(Pellin::numberText(used));
}

// The total follows from the buses in use: at 64 addresses to a bus, 2 buses give "of 128".
QString PatchUsageWidget::daliText(int used, int buses)
{
    return tr("DALI: %1 of %2 addresses on %n bus(es)", nullptr, buses)
        .arg(Pellin::numberText(used), Pellin::numberText(int((long long)buses * PatchUsage::DaliBusAddresses)));
}

QString PatchUsageWidget::headerText(const QString& universe, const QString& controller)
{
    return tr("%1 · Controller: %2").arg(universe, controller);
}

QString PatchUsageWidget::controllerText(const QString& controller)
{
    return tr("Controller: %1").arg(controller);
}

QString PatchUsageWidget::withDali(const QString& text, const QString& dali)
{
    return tr("%1 · %2").arg(text, dali);
}

void PatchUsageWidget::updateText()
{
    QString controller = usageText(m_usage.used(), m_usage.total());
    // Without a unit the limit is unknown, not absent: said while patching,
    // so that assigning a smaller controller later is no surprise.
    if (m_usage.total() == 0 && m_usage.awaitsUnit())
        controller = tr("%1 (the limit is the controller unit's, once one is assigned)").arg(controller);
    QString text = controller;
    QString universeCount;
    // With no universe shown, `universeCount` stays empty, and the stacking below reads that as
    // nothing to split.
    if (m_shown.universeId() >= 0) {
        // The model's entries never overlap: their spans add up to the channels taken.
        long long used = 0;
        for (const PatchModel::Patch& entry : m_shown.entries())
            used += entry.channelCount;
        const int channels = int(m_shown.channelCount());
        // The sum is held to the universe's own size, so the label cannot say more channels than
        // there are.
        const int shown = int(std::min<long long>(used, channels));
        // The label is retranslated also with no project open.
        const auto universe = Archive::isDatabaseOpen(0)
                                  ? Archive::findObject<Universe>(Archive::ObjectId(m_shown.universeId()))
                                  : Archive::ConstObjectPtr<Universe>();
        // A universe that is not found counts as one without DALI and gets the channel wording.
        const bool dali = universe && universe->getAddress().getProtocol() == OutputProtocol::Dali;
        universeCount = dali ? busText(shown, channels) : universeText(shown, channels);
        text = headerText(universeCount, controller);
    }
    QString shown = text;
    // Without DALI figures to move, the controller's count goes on the
    // second line: the long count of a project without a unit left the
    // universe's name beside it cut to "Ar...1)" at 1024 pixels.
    if (m_stacked && m_usage.daliBusesUsed() <= 0 && !universeCount.isEmpty())
        shown = universeCount + QLatin1Char('\n') + controllerText(controller);
    if (m_usage.daliBusesUsed() > 0) {
        const QString dali = daliText(m_usage.daliAddressesUsed(), m_usage.daliBusesUsed());
        shown = m_stacked ? text + QLatin1Char('\n') + dali : withDali(text, dali);
        // `text` stays on one line even when stacked, since `m_oneLine` is measured from it.
        text = withDali(text, dali);
    }
    const bool changed = text != m_oneLine;
    m_oneLine = text;
    setText(shown);
    // Whose count is whose, said where the user asks.
    setToolTip(tr("The first count is the universe shown in the grid; the controller's counts the channels "
                  "the patch uses on the project's controller, over all its universes; DALI counts the short "
                  "addresses patched on the controller's DALI buses that have patch, 64 to a bus."));
    // Sent last, so a listener that asks `oneLineWidth` gets the new width. Stacking alone does
    // not change `m_oneLine`, so a listener that answers with `setStacked` does not set the signal
    // off again.
    if (changed)
        emit figuresChanged();
}

void PatchUsageWidget::setStacked(bool stacked)
{
    if (stacked == m_stacked)
        return;
    m_stacked = stacked;
    updateText();
}

// Measures the one-line form even while the label is stacked; measuring the text shown would make
// a stacked label seem to fit and flip back. Both the contents margins and the label's own margin
// on either side are added.
int PatchUsageWidget::oneLineWidth() const
{
    const QMargins margins = contentsMargins();
    return fontMetrics().horizontalAdvance(m_oneLine) + margins.left() + margins.right() + 2 * margin();
}
