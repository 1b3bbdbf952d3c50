/*
 * Edits a threshold and the side of it that turns the output on. Both fields write into the
 * definition as soon as they change, and there is no separate apply step here. setEditor() fetches
 * that definition from the editor's edit copy and fills the fields with their signals blocked.
 * retranslate() supplies the captions, including those of the segments, which are created empty.
 */
#include "helpers/configure_interaction_bindings/fraction_threshold_transform_widget.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/helper_page.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
#include "style/vesko_segmented_control.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

FractionThresholdTransformWidget::FractionThresholdTransformWidget(QWidget* parent)
    : InteractionTransformPropertiesWidget(parent)
{
    setObjectName(QStringLiteral("fractionThresholdTransformWidget"));
    m_thresholdLabel = new QLabel(this);
    m_threshold = createPercentSpinBox(0.0, 100.0, this);
    m_threshold->setObjectName(QStringLiteral("threshold"));
    m_sideLabel = new QLabel(this);
    m_side = new VeskoSegmentedControl(this);
    m_side->setObjectName(QStringLiteral("thresholdSide"));
    // The data is the on-when-above value itself: false for below, true for above. Captions and
    // selection are found by it, so the order of the two segments is free.
    m_side->addSegment(QString(), QVariant(false));
    m_side->addSegment(QString(), QVariant(true));
    connect(m_threshold, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        // The box holds a percentage and the definition a fraction: 35 is stored as 0.35.
        if (m_definition)
            m_definition->setThreshold(value / 100.0);
    });
    connect(m_side, &SegmentedControl::currentIndexChanged, this, &FractionThresholdTransformWidget::onSideChanged);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_thresholdLabel);
    column->addWidget(m_threshold, 0, Qt::AlignLeft);
    column->addItem(HelperPage::createSpacer());
    column->addWidget(m_sideLabel);
    column->addWidget(m_side, 0, Qt::AlignLeft);
    column->addStretch(1);
    // Each caption names the field under it: Alt with its letter goes there.
    m_thresholdLabel->setBuddy(m_threshold);
    m_sideLabel->setBuddy(m_side);
    setFocusProxy(m_threshold);
}

FractionThresholdTransformWidget::~FractionThresholdTransformWidget() = default;

void FractionThresholdTransformWidget::retranslate()
{
    m_thresholdLabel->setText(tr("At what level would you like the threshold?"));
    m_sideLabel->setText(tr("On which side of the threshold will the output turn on?"));
    if (const int below = m_side->findData(QVariant(false)); below >= 0)
        m_side->setSegmentText(below, tr("Below the threshold"));
    if (const int above = m_side->findData(QVariant(true)); above >= 0)
        m_side->setSegmentText(above, tr("Above the threshold"));
}

void FractionThresholdTransformWidget::setEditor(InteractionBindingEditor& editor)
{
    m_definition = std::dynamic_pointer_cast<FractionThresholdTransformDefinition>(editor.editCopy());
    // Both fields stay silent while being filled. m_definition is already the new one here, so the
    // rounded box value would otherwise replace its threshold.
    const QSignalBlocker boxBlocker(m_threshold);
    const QSignalBlocker sideBlocker(m_side);
    m_threshold->setValue(m_definition ? m_definition->getThreshold() * 100.0 : 0.0);
    // Without a matching definition no side is chosen, which differs from a stored false: that
    // selects the segment for below.
    m_side->setCurrentIndex(m_definition ? m_side->findData(QVariant(m_definition->getOnWhenAbove())) : -1);
}

void FractionThresholdTransformWidget::onSideChanged(int index)
{
    const QVariant data = m_side->segmentData(index);
    // An index without data is skipped, since toBool() would turn it into false and store "below".
    if (m_definition && data.isValid())
        m_definition->setOnWhenAbove(data.toBool());
}
