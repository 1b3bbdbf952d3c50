/*
 * Connects one page with its host helper and an optional undo manager. On showing, activate()
 * starts the undo manager and then the page's own hook; on leaving, leave() asks canLeave() and
 * then finishes the undo manager with the reason. Messages and navigation go to the host through
 * helper(), and have a fallback for when it returns null.
 */
#include "helpers/helper_page.h"

#include "appengine/services/undo_framework.h"
#include "helpers/helper_host.h"
#include "helpers/helper_undo_manager.h"
#include "pellin_core/gui/interface_scale.h"

#include <QAction>
#include <QSpacerItem>

HelperPage::HelperPage(HelperHost& helper)
    : TranslatableWidget(&helper.hostWidget()), m_helper(&helper), m_helperWidget(&helper.hostWidget())
{
}

HelperPage::HelperPage(std::unique_ptr<HelperUndoManager> undoManager, HelperHost& helper)
    : HelperPage(helper)
{
    m_undoManager = std::move(undoManager);
    if (m_undoManager) {
        // The undo shortcuts work while the page has focus.
        addAction(m_undoManager->undoFramework().undoAction());
        addAction(m_undoManager->undoFramework().redoAction());
    }
}

// The host is dropped first, so anything that calls helper() while the undo manager is being
// destroyed gets null.
HelperPage::~HelperPage()
{
    m_helper = nullptr;
    m_helperWidget.clear();
    m_undoManager.reset();
}

void HelperPage::setButtonMask(HelperNavigationMask mask)
{
    // An unchanged mask emits nothing. The new one is stored before the signal, so receivers that
    // read it back see the new value.
    if (mask == m_buttonMask)
        return;
    m_buttonMask = mask;
    emit buttonMaskChanged(mask);
}

// Only Back and Next are taken from the implicit buttons; the page's mask adds to them and cannot
// remove them. Implicit Back and Cancel (1 + 8) with a mask of Finish (4) give Back and Finish
// (5).
HelperNavigationMask HelperPage::navigationButtons() const
{
    return (implicitButtons() & (HelperNavigation::Back | HelperNavigation::Next)) | m_buttonMask;
}

void HelperPage::setBackButtonText(const QString& text)
{
    if (text == m_backText)
        return;
    m_backText = text;
    emit backButtonTextChanged(text);
}

void HelperPage::setNextButtonText(const QString& text)
{
    if (text == m_nextText)
        return;
    m_nextText = text;
    emit nextButtonTextChanged(text);
}

void HelperPage::setFinishButtonText(const QString& text)
{
    if (text == m_finishText)
        return;
    m_finishText = text;
    emit finishButtonTextChanged(text);
}

void HelperPage::activate()
{
    // Comes first so that onActivated() runs with the undo manager already active.
    if (m_undoManager)
        m_undoManager->activate();
    onActivated();
}

bool HelperPage::leave(HelperLeaveReason reason)
{
    // A refusal returns before finish(), leaving the undo manager as it was.
    if (!canLeave(reason))
        return false;
    if (m_undoManager)
        m_undoManager->finish(reason);
    return true;
}

bool HelperPage::isCurrentPage() const
{
    const HelperHost* owner = helper();
    return owner && owner->getCurrentPage() == this;
}

void HelperPage::goOnAfterCommit(HelperLeaveReason reason)
{
    HelperHost* owner = helper();
    // Does nothing if the page has been left by the time the commit is done, so another page is
    // not moved on by mistake.
    if (!owner || !isCurrentPage())
        return;
    if (reason == HelperLeaveReason::Finish)
        owner->accept();
    else
        owner->next();
}

QVariant HelperPage::showMessage(const QString& title, const QString& text, const QList<HelperChoice>& choices)
{
    HelperHost* owner = helper();
    // Without a host the answer is an invalid QVariant.
    return owner ? owner->showMessage(title, text, choices) : QVariant();
}

void HelperPage::showNotice(const QString& title, const QString& text, const QString& buttonText)
{
    if (HelperHost* owner = helper())
        owner->showNotice(title, text, buttonText);
}

FutureVariant* HelperPage::showMessageAsync(const QString& title, const QString& text, const QString& buttonText)
{
    HelperHost* owner = helper();
    // Null without a host, so check the result before using it.
    return owner ? owner->showMessageAsync(title, text, buttonText) : nullptr;
}

bool HelperPage::confirmDiscardChanges()
{
    HelperHost* owner = helper();
    // Without a host there is nobody to ask, and the answer is to go ahead.
    return owner ? owner->confirmDiscardChanges() : true;
}

void HelperPage::setUndoPaused(bool paused)
{
    if (m_undoManager)
        m_undoManager->setPaused(paused);
}

// Returns a new item on each call; the layout it is added to takes ownership.
QSpacerItem* HelperPage::createSpacer()
{
    return new QSpacerItem(0, static_cast<int>(Pellin::dpiScaled(10)), QSizePolicy::Preferred, QSizePolicy::Fixed);
}

HelperHost* HelperPage::helper() const
{
    // m_helperWidget guards the plain m_helper pointer, so use this function instead of reading
    // m_helper directly.
    return m_helperWidget ? m_helper : nullptr;
}
