#include "helpers/configure_interaction_bindings/fraction_pair_transform_widget.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/helper_page.h"
#include "model/interfaces/fraction_pair_transform_definition.h"
#include "style/vesko_segmented_control.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int NoChangeSegment = 0;
constexpr int SetLevelSegment = 1;

} // namespace

FractionPairTransformWidget::FractionPairTransformWidget(QWidget* parent)
    : InteractionTransformPropertiesWidget(parent)
{
    setObjectName(QStringLiteral("fractionPairTransformWidget"));
    createRow(Off);
    createRow(On);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (const Side side : {Off, On}) {
        if (side == On)
            column->addItem(HelperPage::createSpacer());
        column->addWidget(m_sides[side].label);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_sides[side].control);
        row->addWidget(m_sides[side].box);
        row->addStretch(1);
        column->addLayout(row);
    }
    column->addStretch(1);
    setFocusProxy(m_sides[Off].control);
}

FractionPairTransformWidget::~FractionPairTransformWidget() = default;

void FractionPairTransformWidget::createRow(Side side)
{
    Row& row = m_sides[side];
    const QString name = side == Off ? QStringLiteral("off") : QStringLiteral("on");
    row.label = new QLabel(this);
    row.control = new VeskoSegmentedControl(this);
    row.control->setObjectName(name + QStringLiteral("LevelChoice"));
    row.control->insertSegment(NoChangeSegment, QString());
    row.control->insertSegment(SetLevelSegment, QString());
    row.box = createPercentSpinBox(0.0, 100.0, this);
    row.box->setObjectName(name + QStringLiteral("Level"));
    connect(row.control, &SegmentedControl::currentIndexChanged, this,
            [this, side](int index) { onSegmentChanged(side, index); });
    connect(row.box, &QDoubleSpinBox::valueChanged, this, [this, side](double value) { setLevel(side, value / 100.0); });
}

void FractionPairTransformWidget::retranslate()
{
    m_sides[Off].label->setText(tr("When the input is off, what level should be set?"));
    m_sides[On].label->setText(tr("When the input is on, what level should be set?"));
    for (const Row& row : m_sides) {
        row.control->setSegmentText(NoChangeSegment, tr("No change"));
        row.control->setSegmentText(SetLevelSegment, tr("Set level"));
    }
}

void FractionPairTransformWidget::setEditor(InteractionBindingEditor& editor)
{
    m_definition = std::dynamic_pointer_cast<FractionPairTransformDefinition>(editor.editCopy());
    showSide(Off);
    showSide(On);
}

double FractionPairTransformWidget::level(Side side) const
{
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
    const Row& row = m_sides[side];
    const double value = level(side);
    const bool set = value != FractionPairTransformDefinition::NoChange;
    {
        const QSignalBlocker blocker(row.control);
        row.control->setCurrentIndex(set ? SetLevelSegment : NoChangeSegment);
    }
    const QSignalBlocker blocker(row.box);
    if (set)
        row.box->setValue(value * 100.0);
    else
        row.box->clear();
    row.box->setEnabled(set);
}

void FractionPairTransformWidget::onSegmentChanged(Side side, int index)
{
    const bool set = index == SetLevelSegment;
    setLevel(side, set ? (side == Off ? 0.0 : 1.0) : FractionPairTransformDefinition::NoChange);
    showSide(side);
    if (set)
        m_sides[side].box->setFocus();
}
