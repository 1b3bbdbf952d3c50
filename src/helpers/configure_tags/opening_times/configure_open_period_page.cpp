/*
 * Hosts the open-period form under a title and gives its edits an undo manager of their own. The
 * tag set has to be set before a period is created or shown, and again for each visit, because
 * leaving resets it. The creating flag chooses the title, the button text and the name of the undo
 * step.
 */
#include "helpers/configure_tags/opening_times/configure_open_period_page.h"

#include "archive/access.h"
#include "commands/operations/open_period_operations.h"
#include "helpers/configure_tags/opening_times/configure_open_period_widget.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/helper_widget.h"
#include "model/core/open_period.h"
#include "pellin_widgets/app/archive_command.h"
#include "style/vesko_title_label.h"

#include <QVBoxLayout>

#include <memory>

ConfigureOpenPeriodPage::ConfigureOpenPeriodPage(HelperWidget& helper, const ConfigureTagsServices& services)
    : HelperPage(std::make_unique<HelperUndoManager>(services.undo), helper)
    , m_services(services)
{
    m_title = new VeskoTitleLabel(this);
    m_form = new ConfigureOpenPeriodWidget(services, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title, 0);
    layout->addWidget(m_form, 1);
    setFocusProxy(m_form);
    connect(m_form, &ConfigureOpenPeriodWidget::startDayChanged, this, &ConfigureOpenPeriodPage::updateTitle);
}

void ConfigureOpenPeriodPage::setOpenPeriod(std::int64_t eventId)
{
    // The set goes first, so the form already knows it when the period is loaded.
    m_form->setTagSetId(m_tagSetId);
    m_form->setOpenPeriod(eventId);
}

std::int64_t ConfigureOpenPeriodPage::createOpenPeriod(const TimeRangeInWeek& range)
{
    const QString context = tr("Create open period helper page");
    if (m_tagSetId < 0)
        return -1;
    return ArchiveCommand::editOutsideStack(context, [&]() -> std::int64_t {
        // Start and end each carry their own day, so a range can run from Friday evening into
        // Saturday morning.
        const OpenPeriod period(std::uint8_t(range.startDay), range.startTime, std::uint8_t(range.endDay),
                                range.endTime);
        return VeskoOperations::addOpenPeriodWithEvent(period, std::uint32_t(m_tagSetId));
    });
}

void ConfigureOpenPeriodPage::updateTitle()
{
    // A form without a period changes neither the title nor the name of the undo step.
    if (!m_form->hasOpenPeriod())
        return;
    const QString title = m_creating ? tr("Create open period") : tr("Edit open period");
    m_title->setText(title);
    if (undoManager())
        undoManager()->text = title;
}

void ConfigureOpenPeriodPage::retranslate()
{
    setFinishButtonText(m_creating ? tr("Create") : tr("Commit"));
    updateTitle();
}

void ConfigureOpenPeriodPage::onActivated()
{
    m_form->setTagSetId(m_tagSetId);
    retranslate();
}

bool ConfigureOpenPeriodPage::canLeave(HelperLeaveReason reason)
{
    // The question comes only on Cancel with something to undo. It has to precede the clearing
    // below, so that a refusal leaves the form and the tag set as they were.
    if (reason == HelperLeaveReason::Cancel && undoManager() && undoManager()->canUndo() && !confirmDiscardChanges())
        return false;
    m_form->clear();
    m_tagSetId = -1;
    return true;
}
