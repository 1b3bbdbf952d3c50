#pragma once

// A checkable show-more row: an arrow followed by a text. Checking it shows a
// set of other widgets, unchecking hides them. Subclasses restyle it through
// the painting hooks.

#include <QAbstractButton>

#include <vector>

class QStyleOptionButton;

class ProgressiveDisclosureButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ProgressiveDisclosureButton(QWidget* parent = nullptr);
    ~ProgressiveDisclosureButton() override;

    // The widget takes the button's checked state as its visibility at once
    // and follows it; a destroyed widget is forgotten.
    void addWidget(QWidget* widget);
    // The widget is shown again and no longer follows the button.
    void removeWidget(QWidget* widget);
    const std::vector<QWidget*>& widgets() const { return m_widgets; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    virtual void initStyleOption(QStyleOptionButton& option) const;
    virtual void drawBackground(QPainter& painter, const QStyleOptionButton& option) const;
    virtual void drawIndicator(QPainter& painter, const QStyleOptionButton& option) const;
    virtual void drawLabel(QPainter& painter, const QStyleOptionButton& option) const;
    virtual void drawFocus(QPainter& painter) const;

    bool event(QEvent* event) override;
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyPalette();
    void forget(QObject* object);
    int indicatorSpacing() const;

    std::vector<QWidget*> m_widgets;
    int m_indicatorSpacing = 2;
};
