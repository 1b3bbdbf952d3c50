/*
 * Offers the three triggers as segments of one control and stores the chosen one in the transform
 * being edited. Each segment carries its trigger as data, and lookups go by that data rather than
 * by position. setEditor() supplies the definition; until then a choice changes nothing. The
 * segments stay without text until retranslate() runs.
 */
#include "helpers/configure_interaction_bindings/flip_bool_transform_widget.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "model/interfaces/flip_bool_transform_definition.h"
#include "style/vesko_segmented_control.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace {

using Trigger = FlipBoolTransformDefinition::Trigger;

// retranslate() pairs its texts with this array by position, so a change of order or length has to
// be made in both.
constexpr std::array<Trigger, 3> Triggers{FlipBoolTransformDefinition::OnInputOn,
                                          FlipBoolTransformDefinition::OnInputOff,
                                          FlipBoolTransformDefinition::OnAnyInput};

} // namespace

FlipBoolTransformWidget::FlipBoolTransformWidget(QWidget* parent)
    : InteractionTransformPropertiesWidget(parent)
{
    setObjectName(QStringLiteral("flipBoolTransformWidget"));
    m_label = new QLabel(this);
    m_control = new VeskoSegmentedControl(this);
    m_control->setObjectName(QStringLiteral("flipTrigger"));
    for (const Trigger trigger : Triggers)
        m_control->addSegment(QString(), QVariant::fromValue(trigger));
    // Connected after the segments are added, so building the control does not reach the slot.
    connect(m_control, &SegmentedControl::currentIndexChanged, this, &FlipBoolTransformWidget::onCurrentIndexChanged);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_label);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_control);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    setFocusProxy(m_control);
}

FlipBoolTransformWidget::~FlipBoolTransformWidget() = default;

void FlipBoolTransformWidget::retranslate()
{
    m_label->setText(tr("Which input value triggers the output to flip?"));
    const std::array<QString, 3> texts{tr("On"), tr("Off"), tr("Any")};
    for (std::size_t i = 0; i < Triggers.size(); ++i) {
        const int index = m_control->findData(QVariant::fromValue(Triggers[i]));
        if (index >= 0)
            m_control->setSegmentText(index, texts[i]);
    }
}

void FlipBoolTransformWidget::setEditor(InteractionBindingEditor& editor)
{
    m_definition = std::dynamic_pointer_cast<FlipBoolTransformDefinition>(editor.editCopy());
    // Showing the stored trigger must not come back as a choice, so the control is silent until
    // the method ends. Index -1 leaves no segment chosen when the edit copy is not a Flip
    // transform.
    const QSignalBlocker blocker(m_control);
    m_control->setCurrentIndex(m_definition ? m_control->findData(QVariant::fromValue(m_definition->getTrigger())) : -1);
}

void FlipBoolTransformWidget::onCurrentIndexChanged(int index)
{
    const QVariant data = m_control->segmentData(index);
    // An index without data is ignored; converting it would store a default trigger nobody chose.
    if (m_definition && data.isValid())
        m_definition->setTrigger(data.value<Trigger>());
}
