#pragma once

// The base of the scene editor's parameter cards: a rounded content frame
// with a "Clear" button above it. The subclass lays its controls out in the
// frame and says whether the edited look holds a value for what it edits;
// the button then shows and the frame's border takes the button colour.
// "Clear" runs the subclass's clear(), which releases its parameters through
// its editor front-end. The base knows nothing of looks or editors.

#include "pellin_widgets/translatable_widget.h"

#include <QFrame>
#include <QWidget>

class PellinToolButton;
class QAction;

class EditorCardWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
public:
    explicit EditorCardWidget(QWidget* parent = nullptr);
    ~EditorCardWidget() override;

    // Where the subclass installs its layout; the frame has none of its own.
    QWidget* content() const;
    bool hasValue() const { return m_hasValue; }
    void setHasValue(bool hasValue);

    QAction* clearAction() const { return m_clearAction; }
    PellinToolButton* clearButton() const { return m_clearButton; }

    void retranslate() override;
    // Releases what the card edits; nothing here.
    virtual void clear() {}

protected:
    void changeEvent(QEvent* event) override;

private:
    class Frame : public QFrame
    {
    public:
        explicit Frame(EditorCardWidget* card);

    protected:
        void paintEvent(QPaintEvent* event) override;

    private:
        EditorCardWidget* m_card;
    };

    void loadIcon();

    bool m_hasValue = false;
    QAction* m_clearAction;
    PellinToolButton* m_clearButton;
    Frame* m_frame;
};
