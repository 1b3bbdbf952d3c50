/*
 * Keeps a typed or stepped user number clear of numbers that belong to other objects. Both ways of
 * changing the value ask the usage tracker within the array and scope set by the owner, and
 * ownNumber is the exception that is accepted although the tracker counts it as used. The owner
 * therefore sets arrayId and scopeId first and calls showNumber for each object shown. A refused
 * number goes through takenNumberReason to holdTaken, after the base class has handled the event.
 */
#include "style/user_number_spin_box.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/archive_error.h"
#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/refused_text.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace {

// A negative scope, such as the default -1, is passed on as NoId.
std::uint32_t scopeOf(int scope)
{
    return scope < 0 ? UsageRecords::NoId : std::uint32_t(scope);
}

} // namespace

UserNumberSpinBox::UserNumberSpinBox(QWidget* parent) : QSpinBox(parent)
{
    setRange(1, Maximum);
}

UserNumberSpinBox::~UserNumberSpinBox() = default;

std::uint32_t UserNumberSpinBox::nextFree(int value, bool up) const
{
    try {
        return UsageTracker::findFreeUserNumber(std::uint32_t(arrayId), std::uint32_t(value), up, scopeOf(scopeId));
    } catch (const Archive::archive_exception&) {
        // 0 lies below the range of the box, so stepBy can tell it from a real number.
        return 0;
    }
}

bool UserNumberSpinBox::isFree(int value) const
{
    try {
        return UsageTracker::isUserNumberFree(std::uint32_t(arrayId), std::uint32_t(value), scopeOf(scopeId));
    } catch (const Archive::archive_exception&) {
        // With no answer, a typed number other than the own one counts as taken.
        return false;
    }
}

void UserNumberSpinBox::showNumber(const QVariant& number)
{
    const QSignalBlocker blocker(this);
    if (number.isValid()) {
        ownNumber = int(number.toUInt());
        setValue(ownNumber);
    } else {
        ownNumber = -1;
        clear();
    }
}

void UserNumberSpinBox::stepBy(int steps)
{
    if (arrayId == Unbound || steps == 0)
        return;
    const bool up = steps > 0;
    const int current = value();
    const int own = ownNumber;
    // Signed and wider than int, so that it compares correctly with the int values below.
    auto candidate = std::int64_t(nextFree(current, up));
    // Example going up: the box shows 5, the own number is 7 and the tracker answers 9; 7 comes
    // first, so it is taken.
    if (own != -1) {
        // The own number counts as free; a search that wrapped passed it.
        if (up && current < own && (own < candidate || candidate == 1))
            candidate = own;
        else if (!up && current > own && (own > candidate || candidate == maximum()))
            candidate = own;
    }
    const bool inDirection = up ? candidate > current : candidate < current;
    // A wrapped answer is not followed, except to an own number at an end of the range: up from
    // 99999 with own number 1 and answer 2 gives 1.
    if (!inDirection) {
        if (own != -1 && (own == 1 || own == maximum()))
            candidate = own;
        else
            return;
    }
    // Going down, the 0 of a failed search passes the direction test and is stopped here.
    if (candidate == 0 || candidate == current)
        return;
    setValue(int(candidate));
    // setValue does not emit this itself; without it a step would not count as a finished edit.
    emit editingFinished();
    selectAll();
}

QString UserNumberSpinBox::takenNumberReason()
{
    if (arrayId == Unbound)
        return QString();
    // Brings value() up to date with text still being typed.
    interpretText();
    const int shown = value();
    if (ownNumber == -1 || shown == ownNumber || isFree(shown))
        return QString();
    return tr("%1 is already the number of another one: the number stays %2.").arg(shown).arg(ownNumber);
}

void UserNumberSpinBox::keyPressEvent(QKeyEvent* event)
{
    // Return ends the edit as leaving does: the owner's model refuses the
    // taken number and shows the own one again; the field holds the number
    // typed, refused, and says why.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QSpinBox::keyPressEvent(event);
        return;
    }
    // The text is read first because interpretText may rewrite it, and the reason before the base
    // class ends the edit and the value can change.
    const QString typed = text();
    const QString reason = takenNumberReason();
    QSpinBox::keyPressEvent(event);
    if (!reason.isEmpty())
        holdTaken(typed, reason);
}

void UserNumberSpinBox::focusOutEvent(QFocusEvent* event)
{
    const QString typed = text();
    const QString reason = takenNumberReason();
    // The owner keeps the own number.
    if (!reason.isEmpty())
        setValue(ownNumber);
    // The base class emits editingFinished here, so the own number is already back when receivers
    // read the value.
    QSpinBox::focusOutEvent(event);
    if (!reason.isEmpty())
        holdTaken(typed, reason);
}

void UserNumberSpinBox::holdTaken(const QString& typed, const QString& reason)
{
    if (!RefusedText::holdRefusedValue(*this, typed, reason))
        showRefusalTip(*this, reason);
}
