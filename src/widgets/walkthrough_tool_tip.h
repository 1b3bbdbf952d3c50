#pragma once

// The bubble a running walkthrough shows next to what its step points at:
// the walkthrough's title, the step's instruction and description, one dot
// per step, a close icon and, when the user moves through the steps himself,
// Back and Next (Finish on the last step). It paints everything itself and
// works out its own size once its texts are set. A reader of the screen
// hears it as an alert (WalkthroughToolTipAccessible), told when it shows
// and again when its step changes, its buttons as its actions.

#include <QIcon>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTextLayout>
#include <QWidget>

class WalkthroughToolTip : public QWidget
{
    Q_OBJECT

public:
    explicit WalkthroughToolTip(QWidget* parent = nullptr);
    ~WalkthroughToolTip() override;

    void setTitle(const QString& title);
    void setText(const QString& text);
    void setDescription(const QString& description);
    void setProgress(std::size_t index, std::size_t count);
    void setNavigable(bool navigable);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // In the bubble's coordinates, for tests and the overlay.
    QRectF closeRect() const;
    QRectF backRect() const;
    QRectF nextRect() const;
    bool isNavigable() const { return m_navigable; }
    std::size_t stepIndex() const { return m_index; }
    std::size_t stepCount() const { return m_count; }
    const QString& title() const { return m_title; }
    const QString& text() const { return m_text; }
    const QString& description() const { return m_description; }
    // The buttons' texts as painted; Back is there after the first step.
    bool hasBack() const { return m_navigable && m_index != 0; }
    static QString backText();
    QString nextText() const;

signals:
    void closeRequested();
    void backRequested();
    void nextRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The overlay above lets mouse events through and hands presses on the
    // bubble over itself.
    friend class WalkthroughOverlay;

    void invalidate();
    // Tells the readers of the screen what the bubble says now, once for
    // the texts of a step set one after another.
    void tellReaders();
    void tellReadersLater();
    void computeLayout() const;
    void layoutDescription(double width) const;
    bool isLastStep() const { return m_count == m_index + 1; }

    QString m_title;
    QString m_text;
    QString m_description;
    std::size_t m_index = 0;
    std::size_t m_count = 1;
    bool m_navigable = false;
    bool m_tellPending = false;
    QFont m_subtitleFont;
    QFont m_smallFont;
    QIcon m_closeIcon;
    // Worked out lazily on the next size hint.
    mutable QRectF m_titleRect;
    mutable QRectF m_textRect;
    mutable QPointF m_descriptionOrigin;
    mutable QRectF m_closeRect;
    mutable QRectF m_backRect;
    mutable QRectF m_nextRect;
    mutable QPointF m_firstDot;
    mutable QSize m_sizeHint{-1, -1};
    mutable QTextLayout m_descriptionLayout;
};
