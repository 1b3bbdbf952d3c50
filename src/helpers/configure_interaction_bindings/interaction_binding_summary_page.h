#pragma once

// The overview of the binding being created or edited: the input card, an
// arrow, the transform card (or, in the error colour, why the two ends cannot
// be connected), a second arrow and the output card. A click on a card leads
// to the page that chooses that part; the page is complete, and its Finish
// ("Create interaction" or "Commit changes") enabled, only while the binding
// is valid; while it is not, beside the disabled Finish, what is missing or
// what to choose instead. Back from a choice, the keyboard stands on what is
// left to do: the first card not chosen yet, or Finish once the binding is
// whole. Everything is read from the editor; the page changes nothing.

#include "helpers/helper_page.h"

class CardButton;
class InteractionPropertyKey;
class CardLabel;
class InteractionBindingEditor;
class InteractionTransformCardButton;
class QLabel;
class QWidget;
class VeskoTitleLabel;

class InteractionBindingSummaryPage : public HelperPage
{
    Q_OBJECT

public:
    InteractionBindingSummaryPage(HelperWidget& helper, InteractionBindingEditor& editor);
    ~InteractionBindingSummaryPage() override;

    void retranslate() override;
    bool isComplete() const override;
    // Why the binding cannot be made yet, and what to choose instead.
    QString incompleteReason() const override;
    void onActivated() override;
    void styleChanged() override;

    VeskoTitleLabel* heading() const { return m_heading; }
    CardButton* sourceCard() const { return m_source; }
    InteractionTransformCardButton* transformCard() const { return m_transform; }
    CardLabel* messageLabel() const { return m_message; }
    CardButton* sinkCard() const { return m_sink; }
    QLabel* arrow(int index) const { return index == 0 ? m_firstArrow : index == 1 ? m_secondArrow : nullptr; }

signals:
    void sourceClicked();
    void transformClicked();
    void editTransformClicked();
    void deleteTransformClicked();
    void sinkClicked();

private:
    // Where the focus goes as the page shows.
    QWidget* nextToDo() const;
    void updateHeading();
    void updateSource();
    void updateSink();
    void updateEndCard(CardButton& card, const InteractionPropertyKey& key, const QString& unsetText,
                       const QString& name);
    void updateTransformArea();
    void updateTransformEnabled();

    InteractionBindingEditor& m_editor;
    VeskoTitleLabel* m_heading = nullptr;
    CardButton* m_source = nullptr;
    InteractionTransformCardButton* m_transform = nullptr;
    CardLabel* m_message = nullptr;
    CardButton* m_sink = nullptr;
    QLabel* m_firstArrow = nullptr;
    QLabel* m_secondArrow = nullptr;
};
