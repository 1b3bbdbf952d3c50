/*
 * Shows a property model as a grid with one labelled row per property id: time fields first, then
 * combo boxes for skew type and skew direction. The id serves as grid row and as array index
 * alike, so the ids, the arrays and the label texts have to keep the same order. User edits go
 * through writeTime and writeChoice to the model, and a failed write reads the model's value back;
 * updateValue and updateFlags carry the model's side to the fields.
 */
#include "widgets/scene/timeline/timeline_element_time_widget.h"

#include "model/core/skew_direction.h"
#include "model/core/skew_type.h"
#include "pellin_widgets/input/enum_combo.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "property_models/timeline_element_time_model.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <memory>

TimelineElementTimeWidget::TimelineElementTimeWidget(AbstractPropertyModel* model, QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
    , m_skewType(new QComboBox(this))
    , m_skewDirection(new QComboBox(this))
{
    setObjectName(QStringLiteral("timelineElementTimes"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (unsigned id = 0; id < RowCount; ++id) {
        m_labels[id] = new QLabel(this);
        m_labels[id]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(m_labels[id], int(id), 0);
    }
    for (unsigned id = 0; id < TimeRows; ++id) {
        m_times[id] = new NaturalTimeEditWidget(0, 2, this);
        m_times[id]->setObjectName(QStringLiteral("timelineElementTime%1").arg(id));
        layout->addWidget(m_times[id], int(id), 1);
        // The id is captured by value, so each field goes on writing its own property after the
        // loop has ended.
        connect(m_times[id], &QLineEdit::editingFinished, this, [this, id] { writeTime(id); });
    }
    layout->addWidget(m_skewType, TimelineElementTimeModel::SkewTypeProperty, 1);
    layout->addWidget(m_skewDirection, TimelineElementTimeModel::SkewDirectionProperty, 1);
    // The empty row below the last one takes the spare height and keeps the others together at the
    // top.
    layout->setRowStretch(RowCount, 1);
    addEnumCombo(std::make_unique<EnumCombo<SkewType>>(
        m_skewType, [](SkewType type) { return TimelineElementTimeModel::skewTypeName(type); }, SkewTypeNone,
        SkewTypeMultispeed));
    addEnumCombo(std::make_unique<EnumCombo<SkewDirection>>(
        m_skewDirection, [](SkewDirection direction) { return TimelineElementTimeModel::skewDirectionName(direction); },
        SkewDirectionForwards, SkewDirectionShuffled));
    // Connected after the combos are set up: an index change during that setup would otherwise
    // reach writeChoice as if the user had chosen.
    connect(m_skewType, &QComboBox::currentIndexChanged, this,
            [this](int index) { writeChoice(TimelineElementTimeModel::SkewTypeProperty, m_skewType, index); });
    connect(m_skewDirection, &QComboBox::currentIndexChanged, this, [this](int index) {
        writeChoice(TimelineElementTimeModel::SkewDirectionProperty, m_skewDirection, index);
    });
    retranslate();
    // Comes last, since values and flags from the model need the fields, combos and labels to
    // exist.
    setModel(model);
}

TimelineElementTimeWidget::~TimelineElementTimeWidget() = default;

NaturalTimeEditWidget* TimelineElementTimeWidget::timeField(unsigned propertyId) const
{
    return propertyId < TimeRows ? m_times[propertyId] : nullptr;
}

QLabel* TimelineElementTimeWidget::label(unsigned propertyId) const
{
    return propertyId < RowCount ? m_labels[propertyId] : nullptr;
}

// Null for an id without a row, which updateFlags relies on.
QWidget* TimelineElementTimeWidget::editor(unsigned propertyId) const
{
    if (propertyId < TimeRows)
        return m_times[propertyId];
    if (propertyId == TimelineElementTimeModel::SkewTypeProperty)
        return m_skewType;
    if (propertyId == TimelineElementTimeModel::SkewDirectionProperty)
        return m_skewDirection;
    return nullptr;
}

void TimelineElementTimeWidget::writeTime(unsigned propertyId)
{
    NaturalTimeEditWidget* field = m_times[propertyId];
    // A field without a time never reaches setValue, and is treated like a failed write: the
    // model's value returns.
    const bool written = field->time() != NaturalTimeValidator::NoTime && setValue(propertyId, int(field->time()));
    if (!written)
        refreshValue(propertyId);
}

void TimelineElementTimeWidget::writeChoice(unsigned propertyId, QComboBox* box, int index)
{
    // Index -1 means that the box has no current item. Otherwise the item's user data is written
    // and not its position, so the order of the entries does not matter to the model.
    if (index < 0 || !setValue(propertyId, box->itemData(index, Qt::UserRole)))
        refreshValue(propertyId);
}

void TimelineElementTimeWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    // Ids beyond the known rows match no branch and are ignored.
    if (propertyId < TimeRows)
        updateNaturalTimeEdit(m_times[propertyId], value);
    else if (propertyId == TimelineElementTimeModel::SkewTypeProperty)
        updateComboBox(m_skewType, value);
    else if (propertyId == TimelineElementTimeModel::SkewDirectionProperty)
        updateComboBox(m_skewDirection, value);
}

void TimelineElementTimeWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    QWidget* field = editor(propertyId);
    // This also protects the m_labels access below from an id that has no row.
    if (!field)
        return;
    // Label and field appear and vanish together. Only the Visible flag is read; whether a field
    // is enabled is not changed here.
    const bool visible = flags & AbstractPropertyModel::Visible;
    m_labels[propertyId]->setVisible(visible);
    field->setVisible(visible);
}

void TimelineElementTimeWidget::retranslate()
{
    // The indices are property ids: 0 to 4 label the time fields, 5 and 6 the two combo boxes.
    m_labels[0]->setText(tr("Start"));
    m_labels[1]->setText(tr("End"));
    m_labels[2]->setText(tr("Length"));
    m_labels[3]->setText(tr("Fade"));
    m_labels[4]->setText(tr("Release"));
    m_labels[5]->setText(tr("Skew type"));
    m_labels[6]->setText(tr("Skew direction"));
}
