/*
 * Edits a transform that holds one object id for off and one for on. setEditor() loads the
 * definition and the sink, then shows both sides from the stored ids. After that a segment change
 * or a choice in a combo writes straight into the definition through store(). NoChange stands for
 * a side that sets nothing, and m_sinkLoaded guards both ways of writing.
 */
#include "helpers/configure_interaction_bindings/pair_transform_widget.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "style/vesko_segmented_control.h"

#include <QComboBox>
#include <QSignalBlocker>

PairTransformWidget::PairTransformWidget(int idRole, QWidget* parent)
    : TwoSidedTransformWidget(parent)
    , m_idRole(idRole)
{
    createSides(QStringLiteral("Choice"), [this](Side side) { return createCombo(side); });
}

PairTransformWidget::~PairTransformWidget() = default;

QComboBox* PairTransformWidget::createCombo(Side side)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(sideName(side) + QStringLiteral("Object"));
    connect(combo, &QComboBox::activated, this, [this, side](int index) { onActivated(side, index); });
    m_combos[side] = combo;
    return combo;
}

void PairTransformWidget::setEditor(InteractionBindingEditor& editor)
{
    const bool edited = takeDefinition(editor.editCopy());
    // The sink is loaded only if the definition was taken, so a true m_sinkLoaded vouches for
    // both.
    m_sinkLoaded = edited && loadSink(editor.binding().getSink());
    m_defaultId = m_sinkLoaded ? sinkDefault() : NoChange;
    for (const Side side : {Off, On}) {
        if (m_sinkLoaded)
            showRow(side, stored(side));
        else
            clearRow(side);
        control(side)->setEnabled(m_sinkLoaded);
    }
}

int PairTransformWidget::rowOf(QComboBox& combo, std::uint32_t id) const
{
    // Gives -1 when the list has no such id, which showRow() then shows as an empty choice.
    return combo.findData(uint(id), m_idRole, Qt::MatchExactly);
}

void PairTransformWidget::showRow(Side side, std::uint32_t id)
{
    QComboBox* combo = m_combos[side];
    const bool activate = id != NoChange;
    showSegment(side, activate ? SetSegment : NoChangeSegment);
    // Setting the row from code must not look like a change to listeners on the combo.
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(activate ? rowOf(*combo, id) : -1);
    combo->setEnabled(activate);
}

void PairTransformWidget::clearRow(Side side)
{
    showSegment(side, -1);
    QComboBox* combo = m_combos[side];
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(-1);
    combo->setEnabled(false);
}

void PairTransformWidget::onSegmentChanged(Side side, int segment)
{
    if (!m_sinkLoaded)
        return;
    // Choosing to set something stores the default id at once: with a default of 5, 5 is stored
    // and its row selected before the user opens the combo.
    const std::uint32_t id = segment == NoChangeSegment ? NoChange : m_defaultId;
    store(side, id);
    showRow(side, id);
    if (segment != NoChangeSegment)
        m_combos[side]->setFocus();
}

void PairTransformWidget::onActivated(Side side, int row)
{
    bool ok = false;
    const uint id = m_combos[side]->itemData(row, m_idRole).toUInt(&ok);
    // A row without a numeric id leaves the stored value alone.
    if (m_sinkLoaded && ok)
        store(side, id);
}
