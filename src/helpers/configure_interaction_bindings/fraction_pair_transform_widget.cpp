/*
 * Gives each side, off and on, a choice between no change and a level, with a percentage box for
 * the level. The definition is the single source of what is shown: a choice is stored first, then
 * showSide() reads it back and sets the segment and the box. A level typed in the box is stored
 * directly.
 */
#include "helpers/configure_interaction_bindings/fraction_pair_transform_widget.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "model/interfaces/fraction_pair_transform_definition.h"

#include <QDoubleSpinBox>
#include <QSignalBlocker>

FractionPairTransformWidget::FractionPairTransformWidget(QWidget* parent)
    : TwoSidedTransformWidget(parent)
{
    setObjectName(QStringLiteral("fractionPairTransformWidget"));
    createSides(QStringLiteral("LevelChoice"), [this](Side side) { return createBox(side); });
}

FractionPairTransformWidget::~FractionPairTransformWidget() = default;

QDoubleSpinBox* FractionPairTransformWidget::createBox(Side side)
{
    QDoubleSpinBox* box = createPercentSpinBox(0.0, 100.0, this);
    box->setObjectName(sideName(side) + QStringLiteral("Level"));
    // Percent to fraction: 12.5 in the box is stored as 0.125.
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, side](double value) { setLevel(side, value / 100.0); });
    m_boxes[side] = box;
    return box;
}

void FractionPairTransformWidget::retranslate()
{
    setSideTexts(tr("When the input is off, what level should be set?"),
                 tr("When the input is on, what level should be set?"), tr("No change"), tr("Set level"));
}

void FractionPairTransformWidget::setEditor(InteractionBindingEditor& editor)
{
    m_definition = std::dynamic_pointer_cast<FractionPairTransformDefinition>(editor.editCopy());
    showSide(Off);
    showSide(On);
}

double FractionPairTransformWidget::level(Side side) const
{
    // Without a definition a side reads as no change, so its box is shown empty and disabled.
    if (!m_definition)
        return FractionPairTransformDefinition::NoChange;
    return side == Off ? m_definition->getOffLevel() : m_definition->getOnLevel();
}

void FractionPairTransformWidget::setLevel(Side side, double level)
{
    if (!m_definition)
        return;
    if (side == Off)
        m_definition->setOffLevel(level);
    else
        m_definition->setOnLevel(level);
}

void FractionPairTransformWidget::showSide(Side side)
{
    const double value = level(side);
    // An exact comparison works because NoChange is stored as the constant itself, not calculated.
    const bool set = value != FractionPairTransformDefinition::NoChange;
    showSegment(side, set ? SetSegment : NoChangeSegment);
    QDoubleSpinBox* box = m_boxes[side];
    // Keeps setValue() from writing back through setLevel(); the box rounds to its decimals, so
    // merely showing a level could otherwise alter it.
    const QSignalBlocker blocker(box);
    if (set)
        box->setValue(value * 100.0);
    else
        box->clear();
    box->setEnabled(set);
}

void FractionPairTransformWidget::onSegmentChanged(Side side, int segment)
{
    const bool set = segment == SetSegment;
    setLevel(side, set ? (side == Off ? 0.0 : 1.0) : FractionPairTransformDefinition::NoChange);
    // Has to precede setFocus(): a box that is still disabled cannot take the focus.
    showSide(side);
    if (set)
        m_boxes[side]->setFocus();
}
