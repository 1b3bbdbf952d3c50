/*
 * Gives a step its texts, its target and its way to end. The maker constructs it, connects signals
 * or installs one hook, and the step then reports through completed or cancelled.
 */
#include "appengine/walkthrough/walkthrough_target_step.h"

#include "pellin_core/diagnostics.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

WalkthroughTargetStep::WalkthroughTargetStep(const Texts& texts, QWidget* target)
    : m_texts(texts)
    , m_target(target)
{
    if (m_target)
        return;
    reportError(std::string("Walkthrough step '") + m_texts.text + "' found nothing to point at; the walkthrough ends",
                __LINE__, __FILE__);
    // Not from the constructor: the sequence connects to the step first.
    QTimer::singleShot(0, this, &WalkthroughTargetStep::cancel);
}

WalkthroughTargetStep::~WalkthroughTargetStep() = default;

QString WalkthroughTargetStep::text() const
{
    return QCoreApplication::translate(m_texts.context, m_texts.text);
}

QString WalkthroughTargetStep::description() const
{
    if (!m_texts.description)
        return {};
    const QString description = QCoreApplication::translate(m_texts.context, m_texts.description);
    // With "Add %1" and an argument function returning "two", the result is "Add two".
    return m_argument ? description.arg(m_argument()) : description;
}

bool WalkthroughTargetStep::eventHook(QObject* watched, QEvent* event)
{
    return m_hook && m_hook(watched, event);
}

// Replaces any hook set before, as a step has just one; a later setHook likewise discards this
// one.
void WalkthroughTargetStep::endOnEvent(QWidget* watched, int eventType, Outcome outcome,
                                       std::function<bool()> condition)
{
    QPointer<QWidget> guarded(watched);
    m_hook = [this, guarded, eventType, outcome, condition](QObject* object, QEvent* event) {
        // The condition comes last, so it is evaluated only for the right event on the watched
        // widget itself. Events of its children do not match, and a null widget never does.
        if (event->type() != eventType || !guarded || object != guarded.data() || (condition && !condition()))
            return false;
        if (outcome == Outcome::Complete)
            complete();
        else
            cancel();
        return false;
    };
}

void WalkthroughTargetStep::keep(std::unique_ptr<QObject> watcher)
{
    m_kept.push_back(std::move(watcher));
}
