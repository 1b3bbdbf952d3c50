/*
 * Edits the properties of spaces through a property model. Values and flags come in by
 * updateValue() and updateFlags(), and edits go out by the connections of connectEditors() to
 * setValue(). A second model, the canvas, is only read: its size bounds X and Y. The constructor
 * makes the editors before it attaches either model, because the update methods use the editor
 * pointers without a check.
 */
#include "widgets/space_properties_widget.h"

#include "model/core/enum_names.h"
#include "model/core/project_arrays.h"
#include "model/core/space_type.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/refused_text.h"
#include "property_models/space_property_model.h"
#include "style/user_number_spin_box.h"
#include "style/vesko_progressive_disclosure_button.h"
#include "style/vesko_style.h"
#include "widgets/name_field.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSize>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The roles under which the combo boxes keep the value to write. Qt::UserRole is also where
// QComboBox::addItem() stores its data, which is how the type entries get theirs; the colour role
// has to match the colour model handed in.
constexpr int ColourRole = Qt::UserRole + 1;
constexpr int TypeRole = Qt::UserRole;
// The id of the canvas model's size property; it must agree with the number that model uses.
constexpr unsigned CanvasSize = 3;

QGridLayout* grid(QWidget* owner)
{
    auto* layout = new QGridLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    // The editors' column takes the spare width, so the labels keep to what their text needs.
    layout->setColumnStretch(1, 1);
    return layout;
}

} // namespace

// m_lengths is set in the initialiser list because buildPlacement(), called from the body, hands
// it to the two length boxes.
SpacePropertiesWidget::SpacePropertiesWidget(const Sources& sources, QWidget* parent)
    : PropertiesView<TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>>(parent)
    , m_canvas(sources.canvas)
    , m_lengths(sources.lengths)
{
    setObjectName(QStringLiteral("spaceProperties"));
    m_spaceTitle = makeLabel("spaceTitle", {});
    m_nameLabel = makeLabel("spaceNameLabel", Qt::AlignRight | Qt::AlignVCenter);
    m_numberLabel = makeLabel("spaceNumberLabel", Qt::AlignRight | Qt::AlignVCenter);
    m_colourLabel = makeLabel("spaceColourLabel", Qt::AlignRight | Qt::AlignVCenter);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("spaceName"));
    m_number = new UserNumberSpinBox(this);
    m_number->setObjectName(QStringLiteral("spaceNumber"));
    m_number->arrayId = ProjectArrays::Space;
    m_colour = new QComboBox(this);
    m_colour->setObjectName(QStringLiteral("spaceColour"));
    if (sources.colours)
        m_colour->setModel(sources.colours);

    // Made without an owner, since a widget holds one top-level layout; the column layout below
    // adopts this grid and its widgets.
    auto* top = grid(nullptr);
    top->addWidget(m_spaceTitle, 0, 0, 1, 2);
    top->addWidget(m_nameLabel, 1, 0);
    top->addWidget(m_name, 1, 1);
    top->addWidget(m_numberLabel, 2, 0);
    top->addWidget(m_number, 2, 1);
    top->addWidget(m_colourLabel, 3, 0);
    top->addWidget(m_colour, 3, 1);

    m_disclosure = new VeskoProgressiveDisclosureButton(this);
    m_disclosure->setObjectName(QStringLiteral("spacePropertiesDisclosure"));
    // Also creates m_x, m_y and m_type, so it has to come before the tab order and the
    // connections.
    QWidget* placement = buildPlacement(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_disclosure);
    layout->addWidget(placement);
    layout->addStretch(1);

    // Each call links two neighbours, so the chain is set from top to bottom, in the order the
    // fields are seen.
    setTabOrder(m_name, m_number);
    setTabOrder(m_number, m_colour);
    setTabOrder(m_colour, m_disclosure);
    setTabOrder(m_disclosure, m_x);
    setTabOrder(m_x, m_y);
    setTabOrder(m_y, m_type);

    connectEditors();
    // Labels and type entries are created without text, and this fills them for the first time.
    // Called from a constructor, it runs this class's version even if a subclass overrides it.
    retranslate();
    m_disclosure->addWidget(placement);
    // Built collapsed; the section starts open.
    m_disclosure->click();

    if (SpacePropertyModel* spaces = sources.spaces) {
        setModel(spaces);
        // An action the model does not offer comes back null and is left out.
        for (int index : {SpacePropertyModel::SpaceEditsAction, SpacePropertyModel::EffectOrderAction,
                          SpacePropertyModel::PixelGridAction})
            if (QAction* action = spaces->action(index))
                addAction(action, false);
        if (QAction* remove = spaces->action(SpacePropertyModel::DeleteAction))
            addAction(remove, true);
    }
    if (m_canvas) {
        // The signal reports later changes only, so the current values are sent once through the
        // same slot; it ignores each id but the size.
        connect(m_canvas, &AbstractPropertyModel::valueChanged, this, &SpacePropertiesWidget::onCanvasValue);
        for (unsigned id : m_canvas->propertyIds())
            onCanvasValue(id, m_canvas->value(id));
    }
}

SpacePropertiesWidget::~SpacePropertiesWidget() = default;

QLabel* SpacePropertiesWidget::makeLabel(const char* name, Qt::Alignment alignment)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    // An empty alignment marks a title, which gets the subtitle font; with an alignment the label
    // is a field's caption and keeps its font.
    if (alignment)
        label->setAlignment(alignment);
    else
        label->setFont(VeskoStyle::subtitleFont());
    return label;
}

QWidget* SpacePropertiesWidget::buildPlacement(QWidget* parent)
{
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("spacePlacementSection"));
    auto* sectionLayout = new QVBoxLayout(section);
    sectionLayout->setContentsMargins(0, 0, 0, 0);

    m_placementTitle = makeLabel("spacePlacementTitle", {});
    m_xLabel = makeLabel("spaceXLabel", Qt::AlignRight | Qt::AlignVCenter);
    m_yLabel = makeLabel("spaceYLabel", Qt::AlignRight | Qt::AlignVCenter);
    m_x = new LengthSpinBox(m_lengths, section);
    m_x->setObjectName(QStringLiteral("spaceX"));
    m_y = new LengthSpinBox(m_lengths, section);
    m_y->setObjectName(QStringLiteral("spaceY"));
    auto* position = grid(nullptr);
    position->addWidget(m_placementTitle, 0, 0, 1, 2);
    position->addWidget(m_xLabel, 1, 0);
    position->addWidget(m_x, 1, 1);
    position->addWidget(m_yLabel, 2, 0);
    position->addWidget(m_y, 2, 1);
    // Nesting the grid in the section's layout also moves its labels, which makeLabel() made as
    // children of this widget, into the section, so they fold away with it.
    sectionLayout->addLayout(position);

    // The dependency part has a widget of its own so that updateFlags() can hide it without
    // touching the position fields.
    m_dependency = new QWidget(section);
    m_dependency->setObjectName(QStringLiteral("spaceDependencySection"));
    auto* dependency = grid(m_dependency);
    dependency->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0, 1, 2);
    m_dependencyTitle = makeLabel("spaceDependencyTitle", {});
    m_dependencyTitle->setParent(m_dependency);
    m_typeLabel = makeLabel("spaceTypeLabel", Qt::AlignRight | Qt::AlignVCenter);
    m_typeLabel->setParent(m_dependency);
    m_type = new QComboBox(m_dependency);
    m_type->setObjectName(QStringLiteral("spaceType"));
    // The entries start without text and carry the type as a number. Reading and writing go by
    // that number, so neither the order nor the language of the entries matters to the model.
    for (int type : {SpaceTypeDependent, SpaceTypeIndependent, SpaceTypeIndependentExceptOff})
        m_type->addItem(QString(), type);
    dependency->addWidget(m_dependencyTitle, 1, 0, 1, 2);
    dependency->addWidget(m_typeLabel, 2, 0);
    dependency->addWidget(m_type, 2, 1);
    sectionLayout->addWidget(m_dependency);
    return section;
}

void SpacePropertiesWidget::connectEditors()
{
    // editingFinished comes on Enter or when the field loses focus, so a name is written once per
    // edit and not at each key.
    connect(m_name, &QLineEdit::editingFinished, this, [this] { setValue(SpacePropertyModel::Name, m_name->text()); });
    connect(m_number, &QSpinBox::editingFinished, this, [this] {
        // When the model refuses the number, its own value is put back, so the box does not go on
        // showing one that was not taken.
        if (!setValue(SpacePropertyModel::Number, qint32(m_number->value())))
            refreshValue(SpacePropertyModel::Number);
    });
    // activated comes only from the user's choice, not from a change made in code, so showing a
    // model value by updateComboBox() does not write it back.
    connect(m_colour, &QComboBox::activated, this,
            [this](int index) { setValue(SpacePropertyModel::Colour, m_colour->itemData(index, ColourRole)); });
    connect(m_type, &QComboBox::activated, this,
            [this](int index) { setValue(SpacePropertyModel::Type, m_type->itemData(index, TypeRole)); });
    connect(m_x, &LengthSpinBox::valueChanged, this,
            [this](double millimetres) { writePosition(SpacePropertyModel::X, millimetres); });
    connect(m_y, &LengthSpinBox::valueChanged, this,
            [this](double millimetres) { writePosition(SpacePropertyModel::Y, millimetres); });
}

// Rounds to the nearest whole millimetre: 1234.5 becomes 1235 and 0.4 becomes 0. The clamp comes
// before the cast, since a negative number turned unsigned would wrap to a huge position.
quint32 SpacePropertiesWidget::roundedMillimetres(double millimetres)
{
    // The range keeps positions non-negative; a stray negative becomes 0.
    return quint32(std::max(0L, std::lround(millimetres)));
}

void SpacePropertiesWidget::writePosition(unsigned propertyId, double millimetres)
{
    LengthSpinBox* box = propertyId == SpacePropertyModel::X ? m_x : m_y;
    // Read before the write, because setValue() and refreshValue() may change what the box shows,
    // and the refusal needs the text as typed.
    const QString typed = box->spinBox()->text();
    if (setValue(propertyId, roundedMillimetres(millimetres)))
        return;
    // The model's value goes back into the box first, so that the text read from it for the
    // message is the position that stays.
    refreshValue(propertyId);
    // The model refuses a move that the space holding a space would stop
    // short of: the box holds what was typed, and says where the spaces are.
    RefusedText::refuseTypedValue(
        *box->spinBox(), typed, box->spinBox()->text(),
        tr("%1 would take the space outside the space that holds it: it stays at %2."),
        tr("%1 would take a space outside the space that holds it: the spaces stay where they are."));
}

void SpacePropertiesWidget::onCanvasValue(unsigned propertyId, const QVariant& value)
{
    if (propertyId != CanvasSize || !value.canConvert<QSize>())
        return;
    const QSize size = value.toSize();
    // A canvas of 10000 by 6000 lets X run from 0 to 10000 and Y from 0 to 6000. An invalid QSize
    // has -1 on both sides, which the clamp turns into the range 0 to 0.
    m_x->setRange(0, std::max(0, size.width()));
    m_y->setRange(0, std::max(0, size.height()));
    // A new range may make a box alter the number it shows, so both are read from the model again,
    // after the ranges are set.
    refreshValue(SpacePropertyModel::X);
    refreshValue(SpacePropertyModel::Y);
}

void SpacePropertiesWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case SpacePropertyModel::Name:
        // model() is null when no space model was given; the name is then shown as no placeholder.
        showObjectName(m_name, value, model() && (model()->flags(propertyId) & AbstractPropertyModel::Placeholder));
        break;
    case SpacePropertyModel::Number: m_number->showNumber(value); break;
    case SpacePropertyModel::Colour: updateComboBox(m_colour, value, ColourRole); break;
    case SpacePropertyModel::Type:
        // An invalid value is passed on as invalid. Plain toInt() would make it 0, and the box
        // could then show a type where the model gives none.
        updateComboBox(m_type, value.isValid() ? QVariant(value.toInt()) : QVariant(), TypeRole);
        break;
    case SpacePropertyModel::X: updateLengthSpinBox(m_x, value); break;
    case SpacePropertyModel::Y: updateLengthSpinBox(m_y, value); break;
    default: break;
    }
}

void SpacePropertiesWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    // A property without the Enabled flag keeps its field in view but locked; only the type also
    // follows the Visible flag.
    const bool enabled = flags & AbstractPropertyModel::Enabled;
    switch (propertyId) {
    case SpacePropertyModel::Name: m_name->setEnabled(enabled); break;
    case SpacePropertyModel::Number: m_number->setEnabled(enabled); break;
    case SpacePropertyModel::Colour: m_colour->setEnabled(enabled); break;
    case SpacePropertyModel::Type:
        m_type->setEnabled(enabled);
        // The title, its spacer and the row go together.
        m_dependency->setVisible(flags & AbstractPropertyModel::Visible);
        break;
    case SpacePropertyModel::X: m_x->setEnabled(enabled); break;
    case SpacePropertyModel::Y: m_y->setEnabled(enabled); break;
    default: break;
    }
}

void SpacePropertiesWidget::retranslate()
{
    m_spaceTitle->setText(tr("Space"));
    m_placementTitle->setText(tr("Placement"));
    m_dependencyTitle->setText(tr("Dependency"));
    m_nameLabel->setText(tr("Name"));
    m_numberLabel->setText(tr("Number"));
    m_colourLabel->setText(tr("Colour"));
    m_xLabel->setText(tr("X"));
    m_yLabel->setText(tr("Y"));
    m_typeLabel->setText(tr("Type"));
    m_disclosure->setText(tr("Properties"));
    // Only the texts are replaced. Each name is looked up by the number stored with its entry, so
    // the chosen entry stays chosen when the language changes.
    for (int index = 0; index < m_type->count(); ++index)
        m_type->setItemText(index, Tarnel::getSpaceTypeName(SpaceType(m_type->itemData(index, TypeRole).toInt())));
}
