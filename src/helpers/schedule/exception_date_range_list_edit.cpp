#include "helpers/schedule/exception_date_range_list_edit.h"

#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/input/section_typing_filter.h"
#include "pellin_widgets/popover/popover_widget.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "style/negative_text_palette.h"
#include "style/vesko_item_delegate.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

bool isReturn(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isDelete(const QEvent* event)
{
    return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Delete;
}

QDateEdit* dateField(QWidget* parent)
{
    auto* field = new QDateEdit(parent);
    field->setTimeSpec(Qt::UTC);
    field->setCalendarPopup(true);
    return field;
}

} // namespace

ExceptionDateRangeListEdit::ExceptionDateRangeListEdit(QWidget* parent)
    : TranslatableWidget(parent)
    , m_model(new QStandardItemModel(this))
    , m_list(new ShrinkWrappedListView(this))
    , m_toolBar(new QToolBar(this))
    , m_title(new QLabel(m_toolBar))
    , m_add(new QAction(this))
    , m_delete(new QAction(this))
    , m_form(new QWidget(this))
{
    setObjectName(QStringLiteral("exceptionDateRangeListEdit"));
    m_model->setSortRole(RangeRole);
    m_list->setObjectName(QStringLiteral("exceptionList"));
    m_list->setShrinkWrapDirections(ShrinkWrappedListView::WrapWidth);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new VeskoItemDelegate(m_list));
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(m_title);
    m_toolBar->addAction(m_add);
    m_toolBar->addAction(m_delete);
    m_delete->setEnabled(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_toolBar);
    column->addWidget(m_list);
    buildForm();

    connect(m_add, &QAction::triggered, this, &ExceptionDateRangeListEdit::openForm);
    connect(m_delete, &QAction::triggered, this, &ExceptionDateRangeListEdit::deleteSelected);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ExceptionDateRangeListEdit::updateActions);
    loadIcons();
    retranslate();
}

ExceptionDateRangeListEdit::~ExceptionDateRangeListEdit()
{
    // The form is the popover's content while it is open.
    if (isFormOpen())
        m_popover.close();
}

void ExceptionDateRangeListEdit::buildForm()
{
    // Shown only as the popover's content, which returns it here hidden.
    m_form->setObjectName(QStringLiteral("exceptionForm"));
    m_form->hide();
    m_formTitle = new QLabel(m_form);
    m_startLabel = new QLabel(m_form);
    m_endLabel = new QLabel(m_form);
    m_start = dateField(m_form);
    m_end = dateField(m_form);
    m_commit = new QToolButton(m_form);
    m_commit->setObjectName(QStringLiteral("exceptionCommit"));
    // Why the range is not taken, in the form itself: a tip goes with the
    // next click or key, and a disabled button says nothing when pressed.
    m_reason = new QLabel(m_form);
    m_reason->setObjectName(QStringLiteral("exceptionReason"));
    m_reason->setWordWrap(true);
    useNegativeTextColour(*m_reason);
    m_reason->hide();
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_commit->setIconSize(QSize(icon, icon));
    // An icon alone does not say that the range is added.
    m_commit->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_question = new QWidget(m_form);
    m_question->setObjectName(QStringLiteral("exceptionDiscardQuestion"));
    m_questionText = new QLabel(m_question);
    m_questionText->setWordWrap(true);
    m_keepEditing = new QPushButton(m_question);
    m_discard = new QPushButton(m_question);
    // Reached by Tab, not taken by a click: the field typed into keeps the
    // focus, and with it the text it holds, while an answer is clicked.
    m_keepEditing->setFocusPolicy(Qt::TabFocus);
    m_discard->setFocusPolicy(Qt::TabFocus);
    m_discard->setAutoDefault(false);
    auto* questionRow = new QHBoxLayout(m_question);
    questionRow->setContentsMargins(0, 0, 0, 0);
    questionRow->addWidget(m_questionText, 1);
    questionRow->addWidget(m_keepEditing);
    questionRow->addWidget(m_discard);
    m_question->hide();
    auto* grid = new QGridLayout(m_form);
    grid->addWidget(m_formTitle, 0, 0, 1, 3);
    grid->addWidget(m_startLabel, 1, 0, Qt::AlignRight);
    grid->addWidget(m_start, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_endLabel, 2, 0, Qt::AlignRight);
    grid->addWidget(m_end, 2, 1, Qt::AlignLeft);
    grid->addWidget(m_reason, 3, 0, 1, 3);
    grid->addWidget(m_commit, 4, 2, Qt::AlignRight);
    grid->addWidget(m_question, 5, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    m_form->setFocusProxy(m_start);
    // A field's reason never stands over the button it disables, nor over
    // the other date, nor over the form's own words for it.
    keepRefusalTipClearOf(*m_start, {m_end, m_commit, m_reason});
    keepRefusalTipClearOf(*m_end, {m_commit, m_start, m_reason});
    m_form->installEventFilter(this);
    m_commit->installEventFilter(this);
    m_start->installEventFilter(this);
    m_end->installEventFilter(this);
    // A committed range is never reversed: the other field follows. Until
    // the end is changed by the user it moves with the start, keeping the
    // range's length: a start moved back would otherwise stretch the range
    // over months without a sign.
    for (QDateEdit* field : {m_start, m_end}) {
        connect(field, &QDateEdit::dateChanged, this, [this, field] { onDateChanged(field); });
        connect(field, &QDateEdit::editingFinished, this, &ExceptionDateRangeListEdit::settleTyped);
    }
    connect(m_commit, &QToolButton::clicked, this, &ExceptionDateRangeListEdit::commit);
    connect(m_keepEditing, &QPushButton::clicked, this, [this] { showDiscardQuestion(false); });
    connect(m_discard, &QPushButton::clicked, this, [this] {
        showDiscardQuestion(false);
        if (isFormOpen())
            m_popover.close();
    });
}

QString ExceptionDateRangeListEdit::reversedReason() const
{
    if (m_end->date() >= m_start->date())
        return QString();
    return tr("The range ends before it begins: its end, %1, is before its start, %2.")
        .arg(m_end->text(), m_start->text());
}

void ExceptionDateRangeListEdit::updateCommit()
{
    const QWidget* refused = RefusedText::refusedFieldIn(*m_form);
    const QString reversed = reversedReason();
    m_commit->setEnabled(!refused && reversed.isEmpty());
    const QString description = refused             ? RefusedText::reasonOf(*refused)
                                : !reversed.isEmpty() ? reversed
                                                      : tr("Adds the range as an exception: no occurrence begins on its dates.");
    m_commit->setToolTip(toolTipWithShortcut(tr("Commit"), QKeySequence(), description));
    const QString why = refused ? RefusedText::reasonOf(*refused) : reversed;
    m_reason->setText(refusalSentence(why));
    m_reason->setVisible(!why.isEmpty());
}

bool ExceptionDateRangeListEdit::hasTypedRange() const
{
    if (!isFormOpen())
        return false;
    return m_start->date() != m_openedOn || m_end->date() != m_openedOn || m_typedInto
           || SectionTypingFilter::isTypingWhole(*m_start) || SectionTypingFilter::isTypingWhole(*m_end)
           || RefusedText::refusedFieldIn(*m_form);
}

bool ExceptionDateRangeListEdit::keepsFormOnEscape()
{
    if (m_question->isVisible()) {
        showDiscardQuestion(false);
        return true;
    }
    if (!hasTypedRange())
        return false;
    showDiscardQuestion(true);
    return true;
}

bool ExceptionDateRangeListEdit::keepsFormOnOutsideClick()
{
    if (m_question->isVisible())
        return true;
    if (!hasTypedRange())
        return false;
    showDiscardQuestion(true);
    return true;
}

void ExceptionDateRangeListEdit::showDiscardQuestion(bool shown)
{
    // The focus stays in the field typed into: leaving it would end the
    // editing of a text it holds. Back in the form after an answer clicked.
    const bool answered = m_question->isAncestorOf(QApplication::focusWidget());
    m_question->setVisible(shown);
    if (!shown && answered && isFormOpen())
        m_start->setFocus(Qt::OtherFocusReason);
}

void ExceptionDateRangeListEdit::onDateChanged(QDateEdit* field)
{
    // A date being typed whole is followed once its editing ends.
    if (SectionTypingFilter::isTypingWhole(*field)) {
        if (m_typedInto != field)
            settleTyped();
        m_typedInto = field;
    }
    if (field == m_typedInto) {
        m_typedPending = true;
        return;
    }
    if (field == m_start)
        followStart(false);
    else
        followEnd(false);
    updateCommit();
}

void ExceptionDateRangeListEdit::settleTyped()
{
    QDateEdit* typed = std::exchange(m_typedInto, nullptr);
    if (!typed || !std::exchange(m_typedPending, false))
        return;
    if (typed == m_start)
        followStart(true);
    else
        followEnd(true);
    updateCommit();
    // However the typing ended (Tab, a click elsewhere, Return), a range it
    // left reversed is said at the field typed into.
    if (const QString reversed = reversedReason(); !reversed.isEmpty() && isFormOpen())
        showRefusalTip(*typed, reversed);
}

void ExceptionDateRangeListEdit::followStart(bool typed)
{
    const QDate start = m_start->date();
    const QDate followed = m_endChosen ? m_end->date() : m_end->date().addDays(m_formStart.daysTo(start));
    m_formStart = start;
    // An end the user typed stays as typed, even before the start: the
    // range is then refused in words, never shortened to the start's day.
    if (typed && m_endChosen)
        return;
    // Moved along, not chosen; never before the start.
    const QSignalBlocker along(m_end);
    m_end->setDate(std::max(followed, start));
}

void ExceptionDateRangeListEdit::followEnd(bool typed)
{
    m_endChosen = true;
    const QDate end = m_end->date();
    // A step takes the start along, shown as it goes; a typed end before
    // the start leaves both as typed, refused until put right.
    if (end < m_start->date() && !typed) {
        const QSignalBlocker back(m_start);
        m_start->setDate(end);
        m_formStart = end;
    }
}

QStandardItem* ExceptionDateRangeListEdit::makeItem(const Scheduling::DateRange& range)
{
    auto* item = new QStandardItem(range.toString(QLocale::ShortFormat));
    item->setData(QVariant::fromValue(range), RangeRole);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

void ExceptionDateRangeListEdit::insertRow(const Scheduling::DateRange& range)
{
    // In order of the ranges themselves, which the rows' texts need not follow.
    const Scheduling::DateRangeList listed = ranges();
    const auto at = std::upper_bound(listed.begin(), listed.end(), range);
    m_model->insertRow(int(at - listed.begin()), makeItem(range));
}

void ExceptionDateRangeListEdit::setRanges(const Scheduling::DateRangeList& ranges)
{
    m_model->clear();
    Scheduling::DateRangeList sorted = ranges;
    std::sort(sorted.begin(), sorted.end());
    for (const Scheduling::DateRange& range : sorted)
        m_model->appendRow(makeItem(range));
    updateActions();
}

Scheduling::DateRangeList ExceptionDateRangeListEdit::ranges() const
{
    Scheduling::DateRangeList list;
    for (int row = 0; row < m_model->rowCount(); ++row)
        list.append(m_model->item(row)->data(RangeRole).value<Scheduling::DateRange>());
    return list;
}

void ExceptionDateRangeListEdit::addRange(const Scheduling::DateRange& range)
{
    if (ranges().contains(range))
        return;
    insertRow(range);
    emit rangeAdded(range);
}

void ExceptionDateRangeListEdit::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    updateActions();
}

void ExceptionDateRangeListEdit::updateActions()
{
    m_add->setEnabled(!m_readOnly);
    m_delete->setEnabled(!m_readOnly && m_list->selectionModel()->hasSelection());
}

void ExceptionDateRangeListEdit::setAddToolTip(const QString& text)
{
    m_add->setToolTip(text);
    m_addToolTipOverridden = true;
}

void ExceptionDateRangeListEdit::resetAddToolTip()
{
    m_addToolTipOverridden = false;
    setActionText(m_add, tr("Add a new exception"), QString());
}

void ExceptionDateRangeListEdit::setTitle(const QString& text)
{
    m_title->setText(text);
}

void ExceptionDateRangeListEdit::openForm()
{
    if (m_readOnly)
        return;
    // Over a range being typed the add button asks first, as Escape does:
    // a new form would drop what was typed without a word.
    if (isFormOpen() && hasTypedRange()) {
        showDiscardQuestion(true);
        return;
    }
    const QDate first = m_proposed.isValid() ? m_proposed : QDate::currentDate();
    m_start->setDate(first);
    m_end->setDate(first);
    m_formStart = first;
    m_openedOn = first;
    m_endChosen = false;
    m_typedInto = nullptr;
    m_typedPending = false;
    m_question->hide();
    updateCommit();
    if (isFormOpen())
        return;
    QRect anchor = m_toolBar->actionGeometry(m_add);
    anchor.translate(m_toolBar->pos());
    m_popover = Popover::show(m_form, this, anchor, Qt::BottomEdge);
    if (PopoverWidget* popover = m_popover.popover()) {
        popover->setBackHandler([this] { return keepsFormOnEscape(); });
        // A click outside (the add button again, another control) would
        // drop a range being typed: it asks first, as Escape does.
        popover->setOutsideClickHandler([this] { return keepsFormOnOutsideClick(); });
    }
    m_start->setFocus(Qt::OtherFocusReason);
}

void ExceptionDateRangeListEdit::commit()
{
    // Commit takes no focus: a date still being typed is read first, as
    // Return reads it, and a refused one is said at its field.
    for (QDateEdit* field : {m_start, m_end})
        SectionTypingFilter::finishEditing(*field);
    settleTyped();
    if (QWidget* refused = RefusedText::refusedFieldIn(*m_form)) {
        updateCommit();
        showRefusalTip(*refused, RefusedText::reasonOf(*refused));
        return;
    }
    updateCommit();
    if (const QString reversed = reversedReason(); !reversed.isEmpty()) {
        showRefusalTip(*m_end, reversed);
        return;
    }
    addRange(Scheduling::DateRange{m_start->date(), m_end->date()});
    if (isFormOpen())
        m_popover.close();
}

void ExceptionDateRangeListEdit::deleteSelected()
{
    if (m_readOnly)
        return;
    Scheduling::DateRangeList removed;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        removed.append(index.data(RangeRole).value<Scheduling::DateRange>());
    // An empty removal would still be an undo step of its own.
    if (removed.isEmpty())
        return;
    std::sort(removed.begin(), removed.end());
    for (const Scheduling::DateRange& range : removed) {
        const int row = int(ranges().indexOf(range));
        if (row >= 0)
            m_model->removeRow(row);
    }
    updateActions();
    emit rangesRemoved(removed);
}

bool ExceptionDateRangeListEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && isDelete(event)) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::StyleChange)
        loadIcons();
    return TranslatableWidget::event(event);
}

bool ExceptionDateRangeListEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The pop-up is a child of the window, not of this widget: a refused
    // date in it, or one gone with it, is told to this widget's ancestors
    // too, so that what waits for it (the helper's Add Event) looks again.
    if (watched == m_form && event->type() == RefusedText::changeEventType()) {
        updateCommit();
        tellAncestorsOfRefusal();
    } else if (watched == m_form && event->type() == QEvent::Hide) {
        tellAncestorsOfRefusal();
    }
    if (watched == m_commit && !m_commit->isEnabled() && event->type() == QEvent::MouseButtonRelease) {
        // Pressed while it is disabled: the button says nothing by itself,
        // so the reason is said at its field.
        commit();
        return true;
    }
    if (watched != m_start && watched != m_end)
        return TranslatableWidget::eventFilter(watched, event);
    auto* field = static_cast<QDateEdit*>(watched);
    if (isReturn(event)) {
        // The typed date is taken before the range is. A date cut short by a
        // refused digit goes back first, as when the field ends the editing
        // itself, and the form stays open on it with the reason: the range
        // never takes a date nobody typed, and the user sees why.
        if (!SectionTypingFilter::finishEditing(*field))
            commit();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // Steps (Up, Down, Page keys) carry no text and are followed at once.
        const QString text = static_cast<const QKeyEvent*>(event)->text();
        if (!text.isEmpty() && text.front().isPrint()) {
            if (m_typedInto != field)
                settleTyped();
            m_typedInto = field;
        } else if (m_typedInto == field) {
            settleTyped();
        }
    }
    return TranslatableWidget::eventFilter(watched, event);
}

void ExceptionDateRangeListEdit::tellAncestorsOfRefusal()
{
    QEvent change{QEvent::Type(RefusedText::changeEventType())};
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        QCoreApplication::sendEvent(ancestor, &change);
}

void ExceptionDateRangeListEdit::keyPressEvent(QKeyEvent* event)
{
    if (isDelete(event)) {
        if (m_delete->isEnabled())
            m_delete->trigger();
        return;
    }
    TranslatableWidget::keyPressEvent(event);
}

void ExceptionDateRangeListEdit::loadIcons()
{
    const std::vector<Icons::Variant> normal{{QIcon::Normal, QIcon::Off}};
    m_add->setIcon(Icons::loadIcon(QStringLiteral("add"), normal));
    m_delete->setIcon(
        Icons::loadIcon(QStringLiteral("delete"), {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
    m_commit->setIcon(Icons::loadIcon(QStringLiteral("commit"), normal));
}

void ExceptionDateRangeListEdit::retranslate()
{
    m_formTitle->setText(tr("Range of dates on which this event shall not begin:"));
    m_startLabel->setText(tr("Start"));
    m_endLabel->setText(tr("End"));
    if (!m_addToolTipOverridden)
        setActionText(m_add, tr("Add a new exception"), QString());
    setActionText(m_delete, tr("Delete"), tr("Remove the selected exception"));
    m_commit->setText(tr("Add Exception"));
    updateCommit();
    m_questionText->setText(tr("Discard the range typed?"));
    m_keepEditing->setText(tr("Keep Editing"));
    m_discard->setText(tr("Discard"));
    const Scheduling::DateRangeList rows = ranges();
    setRanges(rows);
}
