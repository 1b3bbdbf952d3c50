#pragma once

// Edits the exception date ranges of a recurring event, the spans of dates on
// which no occurrence of the series may begin: a list of the ranges under a
// small toolbar with a title, an add and a delete action. A new range is
// entered in a popover below the add button (start and end date, kept in
// order as it is stepped; a range typed with its end before its start is
// refused in words, never shortened) and committed with its button ("Add
// Exception") or Return; while a field holds a date it refused, or the range
// ends before it begins, the button is disabled, the form says why in
// words under the dates, and Return, Tab or a press of the button says it
// at the field too,
// so no range is taken that nobody typed, and what waits for the fields of
// the page (the helper's Add Event) waits for it too. Escape over a range
// the user has typed asks before it drops it (so does a click outside the
// popover, the add button's included), as the helper's Cancel asks
// before it drops an edit. The list writes its dates with four-digit years. The widget
// changes its own rows and reports what the user added or removed; its owner
// turns that into undo commands and loads the list again from the event.

#include "pellin_widgets/popover/popover.h"
#include "pellin_widgets/translatable_widget.h"
#include "scheduling/event/date_range.h"

#include <QDate>
#include <QWidget>

class QAction;
class QDateEdit;
class QLabel;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QToolBar;
class QToolButton;
class ShrinkWrappedListView;

class ExceptionDateRangeListEdit : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExceptionDateRangeListEdit)

public:
    // The role of a row's range; the rows sort by it.
    static constexpr int RangeRole = Qt::UserRole;

    explicit ExceptionDateRangeListEdit(QWidget* parent = nullptr);
    ~ExceptionDateRangeListEdit() override;

    // Replaces the rows, sorted; reports nothing.
    void setRanges(const Scheduling::DateRangeList& ranges);
    // In row order.
    Scheduling::DateRangeList ranges() const;
    // Adds and reports a range that is not listed yet.
    void addRange(const Scheduling::DateRange& range);

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // A tool tip of the owner's that retranslation leaves alone until reset.
    void setAddToolTip(const QString& text);
    void resetAddToolTip();
    bool isAddToolTipOverridden() const { return m_addToolTipOverridden; }
    void setTitle(const QString& text);
    // The date the new-range fields start at; invalid: the computer's date.
    void setProposedDate(const QDate& date) { m_proposed = date; }

    void retranslate() override;

    QAction* addAction() const { return m_add; }
    QAction* deleteAction() const { return m_delete; }
    ShrinkWrappedListView* listView() const { return m_list; }
    QLabel* titleLabel() const { return m_title; }
    QWidget* form() const { return m_form; }
    QDateEdit* startField() const { return m_start; }
    QDateEdit* endField() const { return m_end; }
    QToolButton* commitButton() const { return m_commit; }
    // Why the range is not taken as it stands, shown in the form while it
    // is not.
    QLabel* reasonLabel() const { return m_reason; }
    // The question Escape asks over a typed range, and its answers.
    QWidget* discardQuestion() const { return m_question; }
    QPushButton* keepEditingButton() const { return m_keepEditing; }
    QPushButton* discardButton() const { return m_discard; }
    const Popover::Handle& popover() const { return m_popover; }
    // Whether the new-range form is showing in its popover.
    bool isFormOpen() const { return m_popover.widget() == m_form; }

    // The add action's work: the form opens below it on the proposed date;
    // over a range being typed it asks first, as Escape does.
    void openForm();
    // Adds the form's range and closes the popover; while a field holds a
    // refused date, says why at the field instead and adds nothing.
    void commit();
    // Whether the form holds a range the user typed or stepped to (a date
    // other than the one proposed, a date being typed, a refused text).
    bool hasTypedRange() const;
    // Removes the selected rows and reports them; nothing without a selection.
    void deleteSelected();

signals:
    void rangeAdded(const Scheduling::DateRange& range);
    void rangesRemoved(const Scheduling::DateRangeList& ranges);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildForm();
    static QStandardItem* makeItem(const Scheduling::DateRange& range);
    void insertRow(const Scheduling::DateRange& range);
    void updateActions();
    // The commit button follows the fields: disabled while one holds a
    // refused text, its tool tip the reason.
    void updateCommit();
    // Escape in the popover: over a typed range the question is asked (and
    // a second Escape answers it as Keep Editing). True when the popover
    // stays open.
    bool keepsFormOnEscape();
    // A click outside the popover: over a typed range the question is
    // asked, and the popover stays open until it is answered.
    bool keepsFormOnOutsideClick();
    void showDiscardQuestion(bool shown);
    // Its ancestors hear that a refused date came or went in the pop-up.
    void tellAncestorsOfRefusal();
    void loadIcons();
    // The other field follows a field's new date: at once for a step or a
    // date picked, at the end of editing for typed text ("2 Jan" typed
    // before "2027" would pull the start back into this January).
    void onDateChanged(QDateEdit* field);
    void settleTyped();
    // `typed`: the date was typed, and the other one is moved only where
    // the user has not chosen it.
    void followStart(bool typed);
    void followEnd(bool typed);
    // Why the range is not taken as it stands, its end before its start;
    // empty when it is in order.
    QString reversedReason() const;

    bool m_readOnly = false;
    bool m_addToolTipOverridden = false;
    QDate m_proposed;
    QStandardItemModel* m_model;
    ShrinkWrappedListView* m_list;
    QToolBar* m_toolBar;
    QLabel* m_title;
    QAction* m_add;
    QAction* m_delete;
    QWidget* m_form;
    QLabel* m_formTitle = nullptr;
    QLabel* m_startLabel = nullptr;
    QLabel* m_endLabel = nullptr;
    QDateEdit* m_start = nullptr;
    QDateEdit* m_end = nullptr;
    // The start field's date before its latest change, and whether the user
    // has changed the end since the form opened.
    QDate m_formStart;
    bool m_endChosen = false;
    // The date the form opened on.
    QDate m_openedOn;
    // The field being typed into, and whether its typed date waits to be
    // followed.
    QDateEdit* m_typedInto = nullptr;
    bool m_typedPending = false;
    QToolButton* m_commit = nullptr;
    QLabel* m_reason = nullptr;
    QWidget* m_question = nullptr;
    QLabel* m_questionText = nullptr;
    QPushButton* m_keepEditing = nullptr;
    QPushButton* m_discard = nullptr;
    Popover::Handle m_popover;
};
