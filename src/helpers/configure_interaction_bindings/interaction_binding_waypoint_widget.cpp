/*
 * Shows the steps of the binding as a row of labels with arrows between them, each label carrying
 * the current choice as its subtitle. The editor's signals refresh the labels, and the properties
 * label is refreshed after a change of either end because it shows only while both are valid.
 * Which step is current does not come from the editor; it is set from outside through
 * setCurrentWaypoint().
 */
#include "helpers/configure_interaction_bindings/interaction_binding_waypoint_widget.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/configure_interaction_bindings/waypoint_label.h"
#include "model/interfaces/interaction_transform_definition.h"
#include "style/icons.h"
#include "style/shared_painting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

InteractionBindingWaypointWidget::InteractionBindingWaypointWidget(InteractionBindingEditor& editor, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_editor(editor)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // An arrow follows a label only while arrows are left. With three labels and two arrows, i = 0
    // and i = 1 add a label and an arrow and i = 2 adds the last label alone. The labels get
    // stretch 1 and so share the spare width, while the arrows get none.
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        m_labels[i] = new WaypointLabel(this);
        row->addWidget(m_labels[i], 1);
        if (i < m_arrows.size()) {
            m_arrows[i] = new QLabel(this);
            m_arrows[i]->setAlignment(Qt::AlignCenter);
            row->addWidget(m_arrows[i]);
        }
    }
    // The waypoint constants serve as indices into m_labels, so their values also fix the order of
    // the steps in the row.
    m_labels[Input]->setObjectName(QStringLiteral("inputWaypoint"));
    m_labels[Properties]->setObjectName(QStringLiteral("propertiesWaypoint"));
    m_labels[Output]->setObjectName(QStringLiteral("outputWaypoint"));
    updateArrows();
    connect(&editor, &InteractionBindingEditor::sourceChanged, this, [this] {
        refreshInput();
        refreshProperties();
    });
    connect(&editor, &InteractionBindingEditor::transformChanged, this, [this] { refreshProperties(); });
    connect(&editor, &InteractionBindingEditor::sinkChanged, this, [this] {
        refreshOutput();
        refreshProperties();
    });
    // Fills in the texts, the details and the first visibility of the properties step. It needs
    // the labels and arrows made above.
    retranslate();
}

InteractionBindingWaypointWidget::~InteractionBindingWaypointWidget() = default;

// An index outside the row, such as -1, gives nullptr. The sign is tested before the cast to
// size_t, which would turn -1 into a huge index.
WaypointLabel* InteractionBindingWaypointWidget::label(int waypoint) const
{
    return waypoint >= 0 && waypoint < int(m_labels.size()) ? m_labels[std::size_t(waypoint)] : nullptr;
}

// Visits each label, so the mark leaves the former step as the new one gets it. A value that
// matches no label, such as -1, clears all marks.
void InteractionBindingWaypointWidget::setCurrentWaypoint(int waypoint)
{
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setCurrent(int(i) == waypoint);
}

void InteractionBindingWaypointWidget::retranslate()
{
    m_labels[Input]->setText(tr("Input"));
    m_labels[Properties]->setText(tr("Properties"));
    m_labels[Output]->setText(tr("Output"));
    refreshInput();
    refreshProperties();
    refreshOutput();
}

// The event goes on to the base class in either case, so its own handling of a style change still
// takes place.
bool InteractionBindingWaypointWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        updateArrows();
    return TranslatableWidget<QWidget, Ui::NoForm>::event(event);
}

void InteractionBindingWaypointWidget::updateArrows()
{
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const QPixmap pixmap =
        Icons::arrowPixmap(ArrowDirection::Right, QPalette::Active, size, palette(), devicePixelRatioF());
    for (QLabel* arrow : m_arrows)
        arrow->setPixmap(pixmap);
}

// The subtitle flag follows the text: an empty detail removes it, and the label may then ask for a
// different size, hence updateGeometry() before the repaint.
void InteractionBindingWaypointWidget::setDetail(WaypointLabel& label, const QString& detail)
{
    label.card.subtitle = detail;
    if (detail.isEmpty())
        label.card.flags &= ~CardStyle::HasSubtitle;
    else
        label.card.flags |= CardStyle::HasSubtitle;
    label.updateGeometry();
    label.update();
}

// The name is asked for only with a valid key; otherwise the empty string makes setDetail() drop
// the subtitle.
void InteractionBindingWaypointWidget::refreshInput()
{
    const InteractionPropertyKey& key = m_editor.binding().getSource();
    setDetail(*m_labels[Input], key.isValid() ? m_editor.sourceName() : QString());
}

void InteractionBindingWaypointWidget::refreshOutput()
{
    const InteractionPropertyKey& key = m_editor.binding().getSink();
    setDetail(*m_labels[Output], key.isValid() ? m_editor.sinkName() : QString());
}

// The second arrow goes with the label. While an end is missing the row reads input, first arrow,
// output, with no two arrows side by side. The detail is set even when the label is hidden, so it
// is right as soon as the label shows again.
void InteractionBindingWaypointWidget::refreshProperties()
{
    const bool bothEnds = m_editor.binding().getSource().isValid() && m_editor.binding().getSink().isValid();
    m_labels[Properties]->setVisible(bothEnds);
    m_arrows[1]->setVisible(bothEnds);
    const auto& transform = m_editor.binding().getTransform();
    setDetail(*m_labels[Properties], transform ? transform->getMetaData().getName() : QString());
}
