/*
 * Sends a new time to a controller and lets the helper go on only once the controller has taken
 * it. canLeave refuses the first Forward or Finish and calls commit instead; the result arrives in
 * answered, which on success sets m_committed and repeats the move, and canLeave now lets it pass.
 * m_commitSerial marks the latest attempt, so that answers to earlier ones are dropped. While the
 * page is visible a timer keeps the displayed times current. Without a watcher it shows no times
 * and sends nothing.
 */
#include "helpers/set_node_clock_page.h"

#include "helpers/controller_settings_report.h"
#include "helpers/helper_widget.h"
#include "node_network/node_controller.h"
#include "node_network/node_watcher.h"
#include "pellin_core/date_formats.h"
#include "style/future_variant.h"
#include "style/vesko_title_label.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>

// The source of the current time can be passed in; an empty one falls back to the computer's
// clock. Both the display and the automatic commit read it.
SetNodeClockPage::SetNodeClockPage(HelperWidget& helper, NodeWatcher* watcher, Now now)
    : HelperPage(helper), m_watcher(watcher),
      m_now(now ? std::move(now) : Now([] { return QDateTime::currentDateTime(); })),
      m_title(new VeskoTitleLabel(this)), m_currentLabel(new QLabel(this)), m_currentValue(new QLabel(this)),
      m_expectedLabel(new QLabel(this)), m_expectedValue(new QLabel(this)), m_equivalence(new QWidget(this)),
      m_equivalenceLabel(new QLabel(m_equivalence)), m_automatic(new QRadioButton(this)),
      m_manual(new QRadioButton(this)), m_timeLabel(new QLabel(this)), m_timeEdit(new QTimeEdit(this)),
      m_dateLabel(new QLabel(this)), m_dateEdit(new QDateEdit(this)), m_timer(new QTimer(this)),
      m_error(new QLabel(this))
{
    buildLayout();
    auto* choice = new QButtonGroup(this);
    choice->addButton(m_automatic);
    choice->addButton(m_manual);
    m_automatic->setChecked(true);
    // The manual button starts unchecked and so emits no toggled signal; this call hides its
    // fields for the first time.
    onManualToggled(false);
    connect(m_manual, &QRadioButton::toggled, this, &SetNodeClockPage::onManualToggled);
    m_timer->setInterval(RefreshMs);
    connect(m_timer, &QTimer::timeout, this, &SetNodeClockPage::refresh);
    setFocusProxy(m_automatic);
    setTabOrder(m_automatic, m_manual);
    setTabOrder(m_manual, m_timeEdit);
    setTabOrder(m_timeEdit, m_dateEdit);
}

SetNodeClockPage::~SetNodeClockPage() = default;

void SetNodeClockPage::buildLayout()
{
    auto* equivalence = new QVBoxLayout(m_equivalence);
    equivalence->setContentsMargins(0, 0, 0, 0);
    equivalence->addWidget(m_equivalenceLabel, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_currentLabel, 0, Qt::AlignHCenter);
    layout->addWidget(m_currentValue);
    layout->addWidget(m_expectedLabel, 0, Qt::AlignHCenter);
    layout->addWidget(m_expectedValue);
    layout->addWidget(m_equivalence);
    for (QWidget* row : std::initializer_list<QWidget*>{m_automatic, m_manual, m_timeLabel, m_timeEdit, m_dateLabel,
                                                         m_dateEdit})
        layout->addWidget(row);
    m_error->setObjectName(QStringLiteral("commitError"));
    m_error->setWordWrap(true);
    m_error->hide();
    layout->addWidget(m_error);
    layout->addStretch();
    m_timeEdit->setDisplayFormat(NodeWatcher::timeFormat());
    m_dateEdit->setDisplayFormat(Pellin::shortDateFormat());
}

void SetNodeClockPage::retranslate()
{
    m_title->setText(tr("Set the time and date"));
    m_currentLabel->setText(tr("The current time on the controller"));
    m_expectedLabel->setText(tr("The expected time on the controller"));
    m_automatic->setText(tr("Set the clock automatically"));
    m_manual->setText(tr("Set the clock manually"));
    m_timeLabel->setText(tr("Enter the time"));
    m_dateLabel->setText(tr("Enter the date"));
    // The sentence about the equivalent time mixes translated text with a time, so it is composed
    // anew in the new language.
    refresh();
    setFinishButtonText(tr("Commit"));
}

void SetNodeClockPage::refresh()
{
    if (!m_watcher)
        return;
    // Read once, so that the expected time and its equivalent below describe the same moment.
    const QDateTime now = m_now();
    m_currentValue->setText(m_watcher->dateTimeText(m_watcher->nodeLocalTime()));
    m_expectedValue->setText(m_watcher->dateTimeText(m_watcher->toNodeLocalTime(now.toUTC())));
    // The zones agree: the controller's time is the computer's own.
    const bool sameZone = qint64(m_watcher->cachedStatus().utcOffsetMinutes) * 60 == now.offsetFromUtc();
    // The controller's offset is in minutes and Qt's in seconds: 120 minutes make 7200, which
    // matches a computer at UTC+2, and the sentence is hidden. Offsets are compared, not zone
    // names, so two zones that agree at the moment count as the same.
    if (!sameZone)
        m_equivalenceLabel->setText(tr("(This is equivalent to %1 in your current time zone)")
                                        .arg(NodeWatcher::dateText(now.date()) + QLatin1Char(' ')
                                             + NodeWatcher::timeText(now.time())));
    m_equivalence->setHidden(sameZone);
}

void SetNodeClockPage::onManualToggled(bool manual)
{
    for (QWidget* row : std::initializer_list<QWidget*>{m_timeLabel, m_timeEdit, m_dateLabel, m_dateEdit})
        row->setVisible(manual);
    if (!manual || !m_watcher)
        return;
    // The controller's own time, not the computer's, is what the user corrects.
    const QDateTime controller = m_watcher->nodeLocalTime();
    // The fields are filled only when manual entry is switched on; refresh leaves them alone, so
    // the timer does not overwrite what the user is typing.
    m_timeEdit->setTime(controller.time());
    m_dateEdit->setDate(controller.date());
    m_timeEdit->setFocus();
}

void SetNodeClockPage::onActivated()
{
    m_committing = false;
    m_committed = false;
    // An answer still on its way from an earlier visit now carries an old serial, so it can
    // neither move the helper on nor show its error here.
    ++m_commitSerial;
    m_error->hide();
    // This unchecks the manual button if it was chosen, and onManualToggled then hides the fields.
    m_automatic->setChecked(true);
    emit validityChanged();
}

bool SetNodeClockPage::canLeave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Back:
    case HelperLeaveReason::Cancel:
        return true;
    case HelperLeaveReason::Forward:
    case HelperLeaveReason::Finish:
        // This is the second pass, made after the controller accepted the time.
        if (m_committed)
            return true;
        // While an answer is awaited, another press is refused without sending the time twice.
        if (!m_committing) {
            // The helpers send the time from their Finish handlers by moving
            // on; going on later means finishing again as the user asked.
            const HelperWidget* owner = HelperWidget::ofPage(*this);
            const bool finishing = owner && owner->closingReason() == HelperLeaveReason::Finish;
            commit(finishing ? HelperLeaveReason::Finish : reason);
        }
        return false;
    case HelperLeaveReason::Home:
        return false;
    }
    return false;
}

void SetNodeClockPage::commit(HelperLeaveReason reason)
{
    if (!m_watcher)
        return;
    // The typed values are the controller's wall-clock time as they stand.
    const bool typed = m_manual->isChecked();
    // Marked as UTC, the typed numbers stay as entered: 02:30 is kept even on a day when the
    // computer's own zone skips that hour. The automatic time is worked out now, not taken from
    // the last refresh.
    const QDateTime wallClock = typed ? QDateTime(m_dateEdit->date(), m_timeEdit->time(), QTimeZone::utc())
                                      : m_watcher->toNodeLocalTime(m_now().toUTC());
    m_committing = true;
    m_error->hide();
    emit validityChanged();
    // The answer may come after this method has returned, so the lambda keeps its own copies. If
    // attempt 3 is sent and the page is then activated again, the counter stands at 4 and answer 3
    // is ignored.
    const std::uint64_t serial = ++m_commitSerial;
    m_watcher->controller().setClockWithResult(m_watcher->nodeKey(), wallClock, this,
                                               [this, reason, serial, wallClock, typed](int result) {
                                                   if (serial == m_commitSerial)
                                                       answered(reason, wallClock, typed, result);
                                               });
}

void SetNodeClockPage::answered(HelperLeaveReason reason, const QDateTime& sent, bool typed, int result)
{
    // Cleared for a refusal too; otherwise canLeave would take the next press for one made during
    // sending and never try again.
    m_committing = false;
    emit validityChanged();
    const QString name = m_watcher->displayName();
    // A refused or unanswered time keeps the page, saying so.
    if (result != 0) {
        m_error->setText(ControllerSettingsReport::clockRefusalText(name, result));
        m_error->show();
        return;
    }
    // Has to be set before going on, since canLeave refuses Forward and Finish until it is true.
    m_committed = true;
    goOnAfterCommit(reason);
    // The page has moved on; the report stays over whichever page shows
    // (a helper that closed on it has nothing to show it over).
    if (HelperWidget* owner = HelperWidget::ofPage(*this); owner && owner->isVisible())
        m_report.reset(owner->showMessageAsync(
            ControllerSettingsReport::clockSentTitle(name),
            ControllerSettingsReport::clockAnswerText(name, m_watcher->dateTimeText(sent), typed, result), tr("OK")));
}

void SetNodeClockPage::showEvent(QShowEvent* event)
{
    HelperPage::showEvent(event);
    // Brings the times up to date at once; the timer's first tick comes only after a full
    // interval.
    refresh();
    m_timer->start();
}

void SetNodeClockPage::hideEvent(QHideEvent* event)
{
    // A hidden page has no times to keep current; showEvent starts the timer again.
    m_timer->stop();
    HelperPage::hideEvent(event);
}
