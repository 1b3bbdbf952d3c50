#include "helpers/configure_interaction_bindings/two_sided_transform_widget.h"

#include "helpers/helper_page.h"
#include "style/vesko_segmented_control.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

TwoSidedTransformWidget::TwoSidedTransformWidget(QWidget* parent)
    : InteractionTransformPropertiesWidget(parent)
{
}

TwoSidedTransformWidget::~TwoSidedTransformWidget() = default;

QString TwoSidedTransformWidget::sideName(Side side)
{
    return side == Off ? QStringLiteral("off") : QStringLiteral("on");
}

void TwoSidedTransformWidget::createSides(const QString& choiceName, const std::function<QWidget*(Side)>& makeValue)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (const Side side : {Off, On}) {
        Row& row = m_sides[side];
        row.label = new QLabel(this);
        row.control = new VeskoSegmentedControl(this);
        row.control->setObjectName(sideName(side) + choiceName);
        row.control->insertSegment(NoChangeSegment, QString());
        row.control->insertSegment(SetSegment, QString());
        connect(row.control, &SegmentedControl::currentIndexChanged, this,
                [this, side](int index) { onSegmentChanged(side, index); });
        if (side == On)
            column->addItem(HelperPage::createSpacer());
        column->addWidget(row.label);
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(row.control);
        line->addWidget(makeValue(side));
        line->addStretch(1);
        column->addLayout(line);
    }
    column->addStretch(1);
    setFocusProxy(m_sides[Off].control);
}

void TwoSidedTransformWidget::setSideTexts(const QString& offQuestion, const QString& onQuestion,
                                           const QString& noChange, const QString& set)
{
    m_sides[Off].label->setText(offQuestion);
    m_sides[On].label->setText(onQuestion);
    for (const Row& row : m_sides) {
        row.control->setSegmentText(NoChangeSegment, noChange);
        row.control->setSegmentText(SetSegment, set);
    }
}

void TwoSidedTransformWidget::showSegment(Side side, int segment)
{
    const QSignalBlocker blocker(m_sides[side].control);
    m_sides[side].control->setCurrentIndex(segment);
}
