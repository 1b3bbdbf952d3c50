/*
 * A line edit that holds a time in milliseconds and treats its text as a view of it. Typing goes
 * through the validator, whose reading becomes m_time and is signalled when it differs from
 * m_reportedTime; setters go the other way, from m_time to the text. m_editing marks text the user
 * has begun and not finished, and several paths leave the text alone while it is set. Finishing
 * the edit clears it and rewrites the text in the field's own format.
 */
#include "pellin_widgets/input/natural_time_edit_widget.h"

#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/validator_typing_filter.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

NaturalTimeEditWidget::NaturalTimeEditWidget(QWidget* parent)
    : NaturalTimeEditWidget(0, 2, parent)
{
}

NaturalTimeEditWidget::NaturalTimeEditWidget(millisecs time, int decimals, QWidget* parent)
    : QLineEdit(parent)
    , m_time(time)
    , m_reportedTime(time)
    , m_decimals(decimals)
{
    // Must exist before refreshText, which hands it the locale. setValidator takes no ownership;
    // the parent given here does.
    m_validator = new NaturalTimeValidator(this);
    m_validator->setCompact(m_compact);
    setValidator(m_validator);
    followLocale();
    refreshText();
    // textEdited comes only from the user's edits, so the texts refreshText sets never return as
    // typed input.
    connect(this, &QLineEdit::textEdited, this, &NaturalTimeEditWidget::onTextEdited);
    connect(this, &QLineEdit::editingFinished, this, &NaturalTimeEditWidget::onEditingFinished);
}

void NaturalTimeEditWidget::followLocale()
{
    // The examples as the locale writes them: its digits, its decimal sign.
    const QLocale here = locale();
    const auto written = [&here](const char* text) {
        return NaturalTimeValidator::inLocaleForm(QString::fromLatin1(text), here);
    };
    // The first placeholder is filled with "%1" itself, so it survives this call and is left for
    // the typed character. The examples are fixed now, which is why a locale change has to run
    // this again.
    ValidatorTypingFilter::setReason(*this, tr("\u201c%1\u201d cannot be part of a time here: type a time as %2, "
                                               "%3, %4 or %5; digits alone are hours, minutes and seconds, "
                                               "so %6 is %3.")
                                                .arg(QStringLiteral("%1"), written("90"), written("1:30"),
                                                     written("1m30s"), written("1.5h"), written("130")));
    // This one looks up the locale when called. An empty string means it has nothing special to
    // say about the typed text.
    ValidatorTypingFilter::setReasonOf(*this, [this](const QString& typed) {
        const QLocale now = locale();
        if (typed.size() != 1 || !NaturalTimeValidator::isOtherDecimalSign(typed.front(), now))
            return QString();
        // The example in seconds, as the field writes its times.
        return tr("\u201c%1\u201d cannot be typed here: decimals are written with \u201c%2\u201d, as in %3.")
            .arg(typed, now.decimalPoint(), NaturalTimeValidator::inLocaleForm(QStringLiteral("1.5s"), now));
    });
}

void NaturalTimeEditWidget::refreshText()
{
    m_validator->setLocale(locale());
    // The base class is named because this class's own setText ignores what it is given.
    if (m_time == NaturalTimeValidator::NoTime)
        QLineEdit::clear();
    else
        QLineEdit::setText(NaturalTimeValidator::format(m_time, m_frameRate, m_decimals, m_compact, locale()));
}

void NaturalTimeEditWidget::onTextEdited()
{
    // Set before the signal: a slot that answers timeChanged with setTime must not rewrite the
    // text under the cursor.
    m_editing = true;
    m_time = m_validator->time();
    showReading();
    if (m_time != m_reportedTime) {
        // Stored before emitting, so a setTime made by a slot is not overwritten afterwards.
        m_reportedTime = m_time;
        emit timeChanged(m_time);
    }
}

void NaturalTimeEditWidget::showReading()
{
    // Digits alone from 100 on are read as hours, minutes and seconds
    // (150 is 1:50, not 150 seconds): the field says how it read them as
    // they are typed, rather than only as it rewrites them.
    const QString typed = text().trimmed();
    constexpr qsizetype fewestPackedDigits = 3;
    const bool bareDigits = typed.size() >= fewestPackedDigits
                            && std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); });
    // Two digits or fewer, or text with a colon or a letter, need no explanation.
    if (!bareDigits || m_time == NaturalTimeValidator::NoTime) {
        // A reading said before no longer stands beside the text.
        withdrawRefusalTip(*this);
        return;
    }
    // The reading is written compact and without decimals, whatever the field's own settings are.
    showRefusalTip(*this, tr("%1 reads as %2: digits alone are hours, minutes and seconds. For %1 seconds, type %1s.")
                              .arg(typed, NaturalTimeValidator::format(m_time, m_frameRate, 0, true, locale())));
}

void NaturalTimeEditWidget::onEditingFinished()
{
    m_editing = false;
    refreshText();
}

// Silent, since the reported time moves along: typing the same time afterwards signals nothing.
// During an edit only the stored time changes, and the text follows when the edit finishes, unless
// further typing replaces it.
void NaturalTimeEditWidget::setTime(millisecs newTime)
{
    m_time = m_reportedTime = newTime;
    if (!m_editing)
        refreshText();
}

// The base clear does not emit textEdited, so the stored times are reset here by hand, and no
// timeChanged follows.
void NaturalTimeEditWidget::clear()
{
    QLineEdit::clear();
    m_time = m_reportedTime = NaturalTimeValidator::NoTime;
}

// The text is derived from m_time; a caller changes it with setTime.
void NaturalTimeEditWidget::setText(const QString&)
{
}

// Changes only how the time is written; m_time keeps its milliseconds.
void NaturalTimeEditWidget::setDecimals(int decimals)
{
    if (decimals == m_decimals)
        return;
    m_decimals = decimals;
    refreshText();
}

void NaturalTimeEditWidget::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    m_validator->setCompact(compact);
    refreshText();
}

void NaturalTimeEditWidget::setFrameRate(int frameRate)
{
    if (frameRate == m_frameRate)
        return;
    m_frameRate = frameRate;
    m_validator->setFrameRate(frameRate);
    m_reportedTime = m_time;
    if (!m_editing)
        refreshText();
}

void NaturalTimeEditWidget::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        followLocale();
    // During an edit the typed text stays, but the validator must already judge the next key by
    // the new locale.
    if (event->type() == QEvent::LocaleChange && !m_editing)
        refreshText();
    else if (event->type() == QEvent::LocaleChange)
        m_validator->setLocale(locale());
}

void NaturalTimeEditWidget::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Selecting here would not outlast a mouse click, whose press comes after the focus and places
    // the cursor. The flag waits for the release, and is spent on the first one, even if focus
    // came by keyboard.
    m_selectAllOnRelease = true;
}

void NaturalTimeEditWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (m_selectAllOnRelease) {
        m_selectAllOnRelease = false;
        selectAll();
    }
}

void NaturalTimeEditWidget::focusOutEvent(QFocusEvent* event)
{
    // The base call comes first because it may emit editingFinished, which clears m_editing. If it
    // does not, as when the field's own context menu opens, the unfinished text is kept.
    QLineEdit::focusOutEvent(event);
    m_reportedTime = m_time;
    if (!m_editing)
        refreshText();
}

QSize NaturalTimeEditWidget::sizeHint() const
{
    // Applies the style first, so that the font measured below is the final one.
    ensurePolished();
    const QFontMetrics metrics(font());
    const QMargins text = textMargins();
    const QMargins contents = contentsMargins();
    const int width =
        metrics.horizontalAdvance(QStringLiteral("00:00:00.000")) + text.left() + text.right() + contents.left()
        + contents.right() + 4;
    const int height = std::max(metrics.height(), 14) + text.top() + text.bottom() + contents.top()
        + contents.bottom() + 2;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}
