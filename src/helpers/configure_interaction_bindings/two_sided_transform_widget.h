#pragma once

// What the Toggle editors share: one row for the input turning off and one
// for it turning on, each a question, a choice between no change and setting
// something, and beside it the control of what is set. The subclass makes
// that control and reacts to the choice.

#include "helpers/configure_interaction_bindings/interaction_transform_properties_widget.h"

#include <functional>

class QLabel;
class VeskoSegmentedControl;

class TwoSidedTransformWidget : public InteractionTransformPropertiesWidget
{
    Q_OBJECT

public:
    enum Side { Off = 0, On = 1 };

    ~TwoSidedTransformWidget() override;

    VeskoSegmentedControl* control(Side side) const { return m_sides[side].control; }

protected:
    static constexpr int NoChangeSegment = 0;
    static constexpr int SetSegment = 1;

    explicit TwoSidedTransformWidget(QWidget* parent);

    // Makes and lays out both rows (from the subclass's constructor): the
    // choices are named "off" or "on" followed by choiceName, the control
    // beside each comes from makeValue.
    void createSides(const QString& choiceName, const std::function<QWidget*(Side)>& makeValue);
    void setSideTexts(const QString& offQuestion, const QString& onQuestion, const QString& noChange,
                      const QString& set);
    // Shows a segment (-1: none) without reporting it as the user's choice.
    void showSegment(Side side, int segment);
    // The user chose a segment of a side.
    virtual void onSegmentChanged(Side side, int segment) = 0;

    static QString sideName(Side side);

private:
    struct Row
    {
        QLabel* label = nullptr;
        VeskoSegmentedControl* control = nullptr;
    };

    Row m_sides[2];
};
