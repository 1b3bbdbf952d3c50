#include "pellin_widgets/input/refusal_tip.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <QToolTip>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

// The reason a field showed last, kept on the field, so that only its own tip
// is withdrawn.
const char* const shownReasonProperty = "pellinRefusalReason";
const char* const pendingRefusalName = "pellinPendingRefusal";
const char* const keptClearName = "pellinRefusalTipKeptClear";

// The controls a field's tip keeps clear of, as a child of the field.
class KeptClear : public QObject
{
public:
    explicit KeptClear(QWidget& field)
        : QObject(&field)
    {
        setObjectName(QLatin1String(keptClearName));
    }
    QList<QPointer<QWidget>> controls;
};

QRect globalRect(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

bool coversAny(const QRect& tip, const QList<QPointer<QWidget>>& controls)
{
    return std::any_of(controls.begin(), controls.end(), [&tip](const QPointer<QWidget>& control) {
        return control && control->isVisible() && tip.intersects(globalRect(*control));
    });
}

// A control a reason could hide: a button (the one the refusal disables,
// a page's Add Event), another field, a list to pick from.
bool isControl(const QWidget& widget)
{
    return widget.inherits("QAbstractButton") || widget.inherits("QAbstractSpinBox") || widget.inherits("QLineEdit")
           || widget.inherits("QComboBox") || widget.inherits("QAbstractSlider") || widget.inherits("QTextEdit")
           || widget.inherits("QAbstractItemView");
}

// The controls shown in the field's window and in the program's other
// windows (a pop-up's form stands over its helper, whose fields and buttons
// the user still needs), the field's own parts (its line edit, its buttons)
// and the widgets it is part of left out.
QList<QPointer<QWidget>> neighboursOf(const QWidget& field)
{
    QList<QPointer<QWidget>> controls;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->inherits("QTipLabel"))
            continue;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget == &field || !widget->isVisible() || !isControl(*widget) || field.isAncestorOf(widget)
                || widget->isAncestorOf(&field))
                continue;
            controls.append(widget);
        }
    }
    return controls;
}

// A place a tip may stand at; `wrapped`: its words wrapped to fit there.
struct Place
{
    QRect rect;
    bool wrapped = false;
};

// The narrowest a tip's words are wrapped to beside a field.
constexpr int narrowestTip = 160;

// The places a tip may stand at: where the tool tip put it (below the
// field), just below it, above it, to its right and to its left, each held
// within the screen's width where it can be; beside the field its words
// are wrapped to the room there when they would run off the screen.
QList<Place> placesFor(QWidget& tip, const QRect& at, const QRect& screen)
{
    const QRect shown = tip.geometry();
    const int gap = 2;
    const auto within = [&screen](QRect place) {
        if (screen.isNull())
            return place;
        if (place.right() > screen.right())
            place.moveRight(screen.right());
        if (place.left() < screen.left())
            place.moveLeft(screen.left());
        return place;
    };
    QList<Place> places{{shown},
                        {within(QRect(QPoint(at.left(), at.bottom() + 1 + gap), shown.size()))},
                        {within(QRect(QPoint(at.left(), at.top() - gap - shown.height()), shown.size()))},
                        {QRect(QPoint(at.right() + 1 + gap, at.top()), shown.size())},
                        {QRect(QPoint(at.left() - gap - shown.width(), at.top()), shown.size())}};
    auto* label = qobject_cast<QLabel*>(&tip);
    if (!label || screen.isNull())
        return places;
    const int right = screen.right() - at.right() - gap;
    const int left = at.left() - gap - screen.left();
    const auto wrappedHeight = [label](int width) {
        const bool wraps = label->wordWrap();
        label->setWordWrap(true);
        const int height = label->heightForWidth(width);
        label->setWordWrap(wraps);
        return height;
    };
    if (right >= narrowestTip && right < shown.width())
        places.append({QRect(at.right() + 1 + gap, at.top(), right, wrappedHeight(right)), true});
    if (left >= narrowestTip && left < shown.width())
        places.append({QRect(screen.left(), at.top(), left, wrappedHeight(left)), true});
    return places;
}

// Where every place beside the field covers a control (a dense form, a
// field at the screen's edge): the place nearest the field, further below
// or above it and in line with either of its sides, that is on the screen
// and covers none; none when there is no such place.
// A place's worth, highest first: on the screen, clear of the refused text
// itself (the user reads it to mend it), of the controls the field keeps
// clear, of the other controls.
constexpr int OnScreenScore = 8;
constexpr int ClearOfFieldScore = 4;
constexpr int ClearOfKeptScore = 2;
constexpr int ClearOfNeighboursScore = 1;
constexpr int ClearOfAll = OnScreenScore + ClearOfFieldScore + ClearOfKeptScore + ClearOfNeighboursScore;

// The search goes no further from the field than `reach`, and keeps in
// line with one of the field's sides: words found across the window (at
// the plan's far corner) read as nobody's.
template <class Score>
std::optional<QRect> nearestClearPlace(const QSize& size, const QRect& at, const QRect& screen, int reach,
                                       const Score& scoreOf)
{
    if (screen.isNull())
        return std::nullopt;
    constexpr int step = 4;
    const int gap = 2;
    const int lefts[] = {at.left(), at.right() - size.width() + 1};
    const int furthest = std::min(screen.height(), std::max(reach, step));
    for (int further = 0; further <= furthest; further += step) {
        for (const int top : {at.bottom() + 1 + gap + further, at.top() - gap - size.height() - further}) {
            for (const int left : lefts) {
                const int rightmost = std::max(screen.left(), screen.right() - size.width() + 1);
                const QRect place(QPoint(std::clamp(left, screen.left(), rightmost), top), size);
                if (scoreOf(place) == ClearOfAll)
                    return place;
            }
        }
    }
    return std::nullopt;
}

// Where a field's tip may stand: inside the field's window where the
// window's part of the screen has room for it (a tip cut at the window's
// edge is read as cut), else anywhere on the screen (a small pop-up).
QRect areaFor(const QWidget& tip, const QWidget& field)
{
    const QScreen* screen = field.screen();
    const QRect whole = screen ? screen->availableGeometry() : QRect();
    const QWidget* window = field.window();
    if (whole.isNull() || !window)
        return whole;
    const QRect inside = whole.intersected(window->frameGeometry());
    const QSize size = tip.size();
    return inside.width() >= size.width() && inside.height() >= size.height() * 3 ? inside : whole;
}

// Below the field, where the eye is; elsewhere where that would cover a
// control the field keeps clear (the button its refusal disables, the other
// field of a pair), another control of the window, or run off the screen
// (a form at its edge, at 1024 x 768). The first place that is wholly on the
// screen and covers none is taken; failing that, the one on the screen that
// keeps clear of the field's own controls, then any on the screen.
void placeClear(QWidget& tip, const QWidget& field)
{
    const auto* kept = field.findChild<KeptClear*>(QLatin1String(keptClearName), Qt::FindDirectChildrenOnly);
    const QList<QPointer<QWidget>> keptControls = kept ? kept->controls : QList<QPointer<QWidget>>();
    const QList<QPointer<QWidget>> neighbours = neighboursOf(field);
    const QRect area = areaFor(tip, field);
    const QList<Place> places = placesFor(tip, globalRect(field), area);
    const auto onScreen = [&area](const QRect& place) { return area.isNull() || area.contains(place); };
    const QRect fieldRect = globalRect(field);
    const auto scoreOf = [&](const QRect& place) {
        return (onScreen(place) ? OnScreenScore : 0) + (place.intersects(fieldRect) ? 0 : ClearOfFieldScore)
               + (coversAny(place, keptControls) ? 0 : ClearOfKeptScore)
               + (coversAny(place, neighbours) ? 0 : ClearOfNeighboursScore);
    };
    int best = -1;
    int bestScore = -1;
    for (int index = 0; index < int(places.size()); ++index) {
        const int score = scoreOf(places[index].rect);
        if (score > bestScore) {
            best = index;
            bestScore = score;
        }
    }
    if (bestScore < ClearOfAll) {
        // As it is, then its words wrapped narrower to fit between controls,
        // next to the field first; only then a little further off.
        auto* label = qobject_cast<QLabel*>(&tip);
        // "Further off" is still beside the field: a few lines of words
        // away at most, never across the window.
        const int beside = 3 * std::max(field.height(), tip.height());
        for (const int reach : {field.height(), beside})
        for (const int width : {tip.width(), 320, 240, narrowestTip}) {
            if (width > tip.width() || (width < tip.width() && !label))
                continue;
            QSize size = tip.size();
            if (width < tip.width()) {
                const bool wraps = label->wordWrap();
                label->setWordWrap(true);
                size = QSize(width, label->heightForWidth(width));
                label->setWordWrap(wraps);
            }
            if (const std::optional<QRect> nearest = nearestClearPlace(size, globalRect(field), area, reach, scoreOf)) {
                if (width < tip.width())
                    label->setWordWrap(true);
                tip.setGeometry(*nearest);
                return;
            }
        }
    }
    if (best <= 0)
        return;
    const Place& chosen = places[best];
    // The tool tip sets its own wrapping and size again as it next shows.
    if (chosen.wrapped)
        static_cast<QLabel*>(&tip)->setWordWrap(true);
    tip.setGeometry(chosen.rect);
}

const char* const followerName = "pellinRefusalTipFollower";

// Places the field's shown reason again as the field's window moves or is
// resized, so that it stays clear of the controls where they now are.
class TipFollower : public QObject
{
public:
    explicit TipFollower(QWidget& field)
        : QObject(&field)
        , m_field(field)
    {
        setObjectName(QLatin1String(followerName));
    }
    // The field and every widget it now lies in, up to its window: a pop-up
    // drawn inside a helper moves within it, and a form may be moved into
    // another pop-up as it opens again.
    void watchWhereTheFieldLies()
    {
        for (QWidget* up = &m_field; up; up = up->isWindow() ? nullptr : up->parentWidget())
            up->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Move && event->type() != QEvent::Resize)
            return false;
        const QString reason = m_field.property(shownReasonProperty).toString();
        if (reason.isEmpty() || !QToolTip::isVisible() || QToolTip::text() != reason)
            return false;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel") && top->isVisible())
                placeClear(*top, m_field);
        return false;
    }

private:
    QWidget& m_field;
};

void showNow(QWidget& field, const QString& reason)
{
    field.setProperty(shownReasonProperty, reason);
    QToolTip::showText(field.mapToGlobal(field.rect().bottomLeft()), reason, &field);
    // The tip stands over the field below: a click meant for that field
    // goes through it, to the field.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->inherits("QTipLabel") || !top->isVisible())
            continue;
        top->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (QWindow* window = top->windowHandle())
            window->setFlag(Qt::WindowTransparentForInput);
        placeClear(*top, field);
    }
    // The field's window may still move or grow (a pop-up placed again as it
    // lays out the words of the refusal): the tip is placed again with it.
    auto* follower = field.findChild<TipFollower*>(QLatin1String(followerName), Qt::FindDirectChildrenOnly);
    if (!follower)
        follower = new TipFollower(field);
    follower->watchWhereTheFieldLies();
}

// QToolTip::hideText only starts a short fade timer: the tip would still
// stand beside the corrected value. Its label is hidden at once; the tool
// tip's own timer then disposes of it.
void hideToolTipNow()
{
    QToolTip::hideText();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible())
            top->hide();
    }
}

// Holds a reason found while the focus left its field until the events that
// would hide it have passed: the focus change itself, and the release of the
// button whose press moved the focus. Deletes itself once it has shown the
// reason, or with the field.
class PendingRefusal : public QObject
{
public:
    PendingRefusal(QWidget& field, const QString& reason)
        : QObject(&field)
        , m_field(&field)
        , m_reason(reason)
    {
        setObjectName(QLatin1String(pendingRefusalName));
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            qApp->installEventFilter(this);
        else
            showSoon();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && QGuiApplication::mouseButtons() == Qt::NoButton) {
            qApp->removeEventFilter(this);
            showSoon();
        }
        return false;
    }

private:
    // After the events being delivered now, which may still move the focus.
    void showSoon()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_field && m_field->isVisible())
                    showNow(*m_field, m_reason);
                deleteLater();
            },
            Qt::QueuedConnection);
    }

    QPointer<QWidget> m_field;
    QString m_reason;
};

// Shows the field's reason again when its window is activated or the focus
// comes back, once; gone at the first key or click, or with the field.
class ReshownOnReactivation : public QObject
{
public:
    ReshownOnReactivation(QWidget& field, const QString& reason)
        : QObject(&field)
        , m_field(&field)
        , m_reason(reason)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::WindowActivate:
        case QEvent::FocusIn:
            qApp->removeEventFilter(this);
            // After the tool tip has hidden itself for the same event.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_field && m_field->isVisible() && m_field->property(shownReasonProperty) == m_reason)
                        showNow(*m_field, m_reason);
                    deleteLater();
                },
                Qt::QueuedConnection);
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            qApp->removeEventFilter(this);
            deleteLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QWidget> m_field;
    QString m_reason;
};

const char* const keeperName = "pellinRefusalTipKeeper";

bool isTipLabel(const QObject* object)
{
    return object && object->isWidgetType() && object->inherits("QTipLabel");
}

// Shows the field's reason again whenever the tool tip went while the field
// still holds it; deleted as the reason is withdrawn, or with the field.
class TipKeeper : public QObject
{
public:
    explicit TipKeeper(QWidget& field)
        : QObject(&field)
        , m_field(field)
    {
        setObjectName(QLatin1String(keeperName));
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool tipWent = event->type() == QEvent::Hide && isTipLabel(watched);
        const bool windowBack = event->type() == QEvent::WindowActivate && watched == m_field.window();
        if ((tipWent || windowBack) && !m_queued) {
            m_queued = true;
            // After the events that hid it: a second one may follow at once.
            QMetaObject::invokeMethod(this, [this] { showAgain(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void showAgain()
    {
        m_queued = false;
        const QString reason = m_field.property(shownReasonProperty).toString();
        if (reason.isEmpty() || !m_field.isVisible() || QToolTip::isVisible())
            return;
        // Not over a window opened above the field's (a question, a helper).
        const QWidget* active = QApplication::activeWindow();
        if (active && active != m_field.window() && !active->isAncestorOf(&m_field))
            return;
        if (QApplication::activePopupWidget())
            return;
        showNow(m_field, reason);
    }

    QWidget& m_field;
    bool m_queued = false;
};

} // namespace

void keepRefusalTipShown(QWidget& field)
{
    if (!field.findChild<TipKeeper*>(QLatin1String(keeperName), Qt::FindDirectChildrenOnly))
        new TipKeeper(field);
}

void keepRefusalTipThroughReactivation(QWidget& field)
{
    const QString shown = field.property(shownReasonProperty).toString();
    if (!shown.isEmpty() && QToolTip::isVisible() && QToolTip::text() == shown)
        new ReshownOnReactivation(field, shown);
}

QString refusalSentence(const QString& reason)
{
    if (reason.isEmpty() || !reason.front().isLower())
        return reason;
    // toUpper of one letter may give two ("\u00df" as "SS"): the title case
    // of the first is the capital a sentence begins with.
    return QString(reason.front().toTitleCase()) + reason.mid(1);
}

void showRefusalTip(QWidget& field, const QString& shownReason)
{
    const QString reason = refusalSentence(shownReason);
    // The field, or the spin box or date field whose line edit it is, still
    // has the focus: the user is typing there.
    if (field.hasFocus() || !QApplication::focusWidget() || field.isAncestorOf(QApplication::focusWidget())) {
        showNow(field, reason);
        return;
    }
    new PendingRefusal(field, reason);
}

void keepRefusalTipClearOf(QWidget& field, const QList<QWidget*>& controls)
{
    auto* kept = field.findChild<KeptClear*>(QLatin1String(keptClearName), Qt::FindDirectChildrenOnly);
    if (!kept)
        kept = new KeptClear(field);
    kept->controls.clear();
    for (QWidget* control : controls)
        if (control)
            kept->controls.append(control);
}

void withdrawRefusalTip(QWidget& field)
{
    const QList<QObject*> pending =
        field.findChildren<QObject*>(QLatin1String(pendingRefusalName), Qt::FindDirectChildrenOnly);
    for (QObject* refusal : pending)
        delete refusal;
    delete field.findChild<TipKeeper*>(QLatin1String(keeperName), Qt::FindDirectChildrenOnly);
    const QString shown = field.property(shownReasonProperty).toString();
    if (shown.isEmpty())
        return;
    field.setProperty(shownReasonProperty, QVariant());
    if (QToolTip::isVisible() && QToolTip::text() == shown)
        hideToolTipNow();
}

QString quotedPaste(const QString& pasted, int longest)
{
    QString shown = pasted.simplified();
    if (shown.size() > longest)
        shown = shown.left(longest) + QChar(0x2026);
    return shown;
}
