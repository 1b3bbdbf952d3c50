#include "helpers/configure_interaction_bindings/pair_transform_widget.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/helper_page.h"
#include "style/vesko_segmented_control.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int NoChangeSegment = 0;
constexpr int ActivateSegment = 1;

} // namespace

PairTransformWidget::PairTransformWidget(QWidget* parent)
    : InteractionTransformPropertiesWidget(parent)
{
    createRow(Off);
    createRow(On);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (const Side side : {Off, On}) {
        if (side == On)
            column->addItem(HelperPage::createSpacer());
        column->addWidget(m_rows[side].label);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_rows[side].control);
        row->addWidget(m_rows[side].combo);
        row->addStretch(1);
        column->addLayout(row);
    }
    column->addStretch(1);
    setFocusProxy(m_rows[Off].control);
}

PairTransformWidget::~PairTransformWidget() = default;

void PairTransformWidget::createRow(Side side)
{
    Row& row = m_rows[side];
    const QString name = side == Off ? QStringLiteral("off") : QStringLiteral("on");
    row.label = new QLabel(this);
    row.control = new VeskoSegmentedControl(this);
    row.control->setObjectName(name + QStringLiteral("Choice"));
    row.control->insertSegment(NoChangeSegment, QString());
    row.control->insertSegment(ActivateSegment, QString());
    row.combo = new QComboBox(this);
    row.combo->setObjectName(name + QStringLiteral("Object"));
    connect(row.control, &SegmentedControl::currentIndexChanged, this,
            [this, side](int index) { onSegmentChanged(side, index); });
    connect(row.combo, &QComboBox::activated, this, [this, side](int index) { onActivated(side, index); });
}

void PairTransformWidget::setTexts(const QString& offQuestion, const QString& onQuestion, const QString& noChange,
                                   const QString& activate)
{
    m_rows[Off].label->setText(offQuestion);
    m_rows[On].label->setText(onQuestion);
    for (const Row& row : m_rows) {
        row.control->setSegmentText(NoChangeSegment, noChange);
        row.control->setSegmentText(ActivateSegment, activate);
    }
}

void PairTransformWidget::setEditor(InteractionBindingEditor& editor)
{
    const bool edited = takeDefinition(editor.editCopy());
    m_sinkLoaded = edited && loadSink(editor.binding().getSink());
    m_defaultId = m_sinkLoaded ? sinkDefault() : NoChange;
    for (const Side side : {Off, On}) {
        if (m_sinkLoaded)
            showRow(side, stored(side));
        else
            clearRow(side);
        m_rows[side].control->setEnabled(m_sinkLoaded);
    }
}

void PairTransformWidget::showRow(Side side, std::uint32_t id)
{
    const Row& row = m_rows[side];
    const bool activate = id != NoChange;
    {
        const QSignalBlocker blocker(row.control);
        row.control->setCurrentIndex(activate ? ActivateSegment : NoChangeSegment);
    }
    const QSignalBlocker blocker(row.combo);
    row.combo->setCurrentIndex(activate ? rowOf(*row.combo, id) : -1);
    row.combo->setEnabled(activate);
}

void PairTransformWidget::clearRow(Side side)
{
    const Row& row = m_rows[side];
    const QSignalBlocker controlBlocker(row.control);
    const QSignalBlocker comboBlocker(row.combo);
    row.control->setCurrentIndex(-1);
    row.combo->setCurrentIndex(-1);
    row.combo->setEnabled(false);
}

void PairTransformWidget::onSegmentChanged(Side side, int index)
{
    if (!m_sinkLoaded)
        return;
    const std::uint32_t id = index == NoChangeSegment ? NoChange : m_defaultId;
    store(side, id);
    showRow(side, id);
    if (index != NoChangeSegment)
        m_rows[side].combo->setFocus();
}

void PairTransformWidget::onActivated(Side side, int row)
{
    bool ok = false;
    const uint id = m_rows[side].combo->itemData(row, idRole()).toUInt(&ok);
    if (m_sinkLoaded && ok)
        store(side, id);
}
