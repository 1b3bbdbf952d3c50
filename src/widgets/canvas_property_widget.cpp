/*
 * Builds the form for a canvas's units, size, background colour and grid, and ties each field to a
 * numbered property. An edit travels from the field's signal to the model under that number;
 * values and flags coming from the model arrive in updateValue and updateFlags, which use the same
 * number to find the field. Colours are typed and shown as text, so they are converted in both
 * directions on the way. The fit button has no property: it is driven by an action that
 * modelChanged picks up from the current model.
 */
#include "widgets/canvas_property_widget.h"

#include "pellin_core/length_strategy.h"
#include "pellin_core/length_unit.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/pellin_double_spin_box.h"
#include "property_models/canvas_property_model.h"
#include "widgets/canvas_side_edit.h"
#include "widgets/form_row.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Property ids of the canvas models.
enum : unsigned {
    Units = 0,
    Width = 1,
    Height = 2,
    // The numbers must agree with the model's. 3 has no field here, so editor() gives null for it
    // and updates to it are ignored.
    BackgroundColour = 4,
    GridVisible = 5,
    GridColour = 6,
    GridSpacing = 7,
    GridSubdivisions = 8,
};

// The range is set before the caller connects valueChanged, so a value moved up to the minimum
// while the form is being built is not written as an edit.
LengthSpinBox* makeLength(const std::shared_ptr<Pellin::LengthStrategy>& strategy, const char* name, double minimum,
                          QWidget* parent)
{
    auto* box = new LengthSpinBox(strategy, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, 81920);
    return box;
}

} // namespace

CanvasPropertyWidget::CanvasPropertyWidget(std::shared_ptr<Pellin::LengthStrategy> strategy, QWidget* parent)
    : AbstractPropertyWidget(parent)
    , m_strategy(strategy)
{
    setObjectName(QStringLiteral("canvasProperties"));
    m_form = new QFormLayout(this);
    m_form->setContentsMargins(0, 0, 0, 0);

    m_units = new QComboBox(this);
    m_units->setObjectName(QStringLiteral("canvasUnits"));
    // The units the New Project helper offers, "None" among them, named as
    // it names them: one spelling of each unit in the catalogue the program
    // loads, and the project's own unit is the one shown.
    for (const Pellin::LengthUnit unit : {Pellin::LengthUnit::None, Pellin::LengthUnit::Millimeters,
                                          Pellin::LengthUnit::Centimeters, Pellin::LengthUnit::Meters,
                                          Pellin::LengthUnit::Feet, Pellin::LengthUnit::Inches})
        m_units->addItem(Pellin::getLengthUnitName(unit), QVariant::fromValue(unit));
    // activated comes only from the user's own choice, not from setCurrentIndex, so showing the
    // model's unit cannot write it back.
    connect(m_units, &QComboBox::activated, this,
            [this](int index) { setValue(Units, m_units->itemData(index)); });
    m_form->addRow(tr("Units"), m_units);

    m_width = makeLength(strategy, "canvasWidth", 1, this);
    connect(m_width, &LengthSpinBox::valueChanged, this,
            [this](double mm) { writeCanvasSide(*this, *m_width, Width, mm); });
    m_form->addRow(tr("Width"), m_width);
    m_height = makeLength(strategy, "canvasHeight", 1, this);
    connect(m_height, &LengthSpinBox::valueChanged, this,
            [this](double mm) { writeCanvasSide(*this, *m_height, Height, mm); });
    m_form->addRow(tr("Height"), m_height);

    m_background = makeColourField(BackgroundColour, "canvasBackgroundColour");
    m_form->addRow(tr("Background"), m_background);

    m_gridVisible = new QCheckBox(tr("Show grid"), this);
    m_gridVisible->setObjectName(QStringLiteral("canvasGridVisible"));
    connect(m_gridVisible, &QCheckBox::toggled, this, [this](bool on) { setValue(GridVisible, on); });
    m_form->addRow(QString(), m_gridVisible);
    m_gridColour = makeColourField(GridColour, "canvasGridColour");
    m_form->addRow(tr("Grid colour"), m_gridColour);
    m_gridSpacing = makeLength(strategy, "canvasGridSpacing", 1, this);
    // The spacing is stored as a whole number and the fraction is dropped: 250.9 is written as
    // 250. The box's minimum of 1 keeps the result from reaching zero.
    connect(m_gridSpacing, &LengthSpinBox::valueChanged, this,
            [this](double mm) { setValue(GridSpacing, unsigned(mm)); });
    m_form->addRow(tr("Grid spacing"), m_gridSpacing);
    m_gridSubdivisions = new QSpinBox(this);
    m_gridSubdivisions->setObjectName(QStringLiteral("canvasGridSubdivisions"));
    // Raises the spin box's initial 0 to 1, which is why the range comes before the connection
    // below.
    m_gridSubdivisions->setRange(1, 100);
    connect(m_gridSubdivisions, &QSpinBox::valueChanged, this,
            [this](int value) { setValue(GridSubdivisions, unsigned(value)); });
    m_form->addRow(tr("Subdivisions"), m_gridSubdivisions);

    m_fit = new QToolButton(this);
    m_fit->setObjectName(QStringLiteral("canvasFitToBackground"));
    m_fit->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Stays hidden until modelChanged finds a model that offers the action.
    m_fit->hide();
    m_form->addRow(QString(), m_fit);
}

CanvasPropertyWidget::~CanvasPropertyWidget() = default;

// Writes only when editing finishes, on Enter or loss of focus, so half-typed colours never reach
// the model. The refresh also follows an accepted text, which brings it into the full form:
// "#ff8000" comes back as "#FFFF8000" once the model holds it.
QLineEdit* CanvasPropertyWidget::makeColourField(unsigned propertyId, const char* name)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    connect(field, &QLineEdit::editingFinished, this, [this, field, propertyId] {
        unsigned argb = 0;
        if (parseColour(field->text(), argb))
            setValue(propertyId, argb);
        // A refused or unreadable text shows the model's colour again.
        refreshValue(propertyId);
    });
    return field;
}

// Pads to eight digits so that a low alpha keeps its zeros: 0x00FF8000 gives "#00FF8000", which
// parseColour reads back to the same number.
QString CanvasPropertyWidget::colourText(unsigned argb)
{
    return QLatin1Char('#') + QStringLiteral("%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper();
}

// Takes "#RRGGBB" or "#AARRGGBB" with spaces around it allowed; short forms such as "#F80" and
// colour names are refused. On failure argb is left untouched.
bool CanvasPropertyWidget::parseColour(const QString& text, unsigned& argb)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('#')) || (trimmed.size() != 7 && trimmed.size() != 9))
        return false;
    bool ok = false;
    const unsigned value = trimmed.mid(1).toUInt(&ok, 16);
    if (!ok)
        return false;
    // Six digits carry no alpha, so the colour is made opaque: "#FF8000" becomes 0xFFFF8000, while
    // "#80FF8000" keeps its 0x80.
    argb = trimmed.size() == 7 ? (0xFF000000u | value) : value;
    return true;
}

// Null for a number without a field; callers have to check for it.
QWidget* CanvasPropertyWidget::editor(unsigned propertyId) const
{
    switch (propertyId) {
    case Units: return m_units;
    case Width: return m_width;
    case Height: return m_height;
    case BackgroundColour: return m_background;
    case GridVisible: return m_gridVisible;
    case GridColour: return m_gridColour;
    case GridSpacing: return m_gridSpacing;
    case GridSubdivisions: return m_gridSubdivisions;
    default: return nullptr;
    }
}

void CanvasPropertyWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Units: {
        // Nothing listening to the combo box hears of this change. A missing value, or a unit that
        // is not in the list, gives index -1 and leaves no unit selected.
        const QSignalBlocker blocker(m_units);
        m_units->setCurrentIndex(value.isValid() ? m_units->findData(value) : -1);
        break;
    }
    case Width: updateLengthSpinBox(m_width, value); break;
    case Height: updateLengthSpinBox(m_height, value); break;
    case BackgroundColour:
        // A missing value is passed on as an invalid variant, because toUInt would turn it into 0
        // and the field would show "#00000000" as if that were the colour.
        updateLineEdit(m_background, value.isValid() ? QVariant(colourText(value.toUInt())) : QVariant());
        break;
    case GridVisible: updateCheckBox(m_gridVisible, value); break;
    case GridColour:
        updateLineEdit(m_gridColour, value.isValid() ? QVariant(colourText(value.toUInt())) : QVariant());
        break;
    case GridSpacing: updateLengthSpinBox(m_gridSpacing, value); break;
    case GridSubdivisions: updateSpinBox(m_gridSubdivisions, value); break;
    default: break;
    }
}

void CanvasPropertyWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    QWidget* field = editor(propertyId);
    if (!field)
        return;
    field->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
    showFormRow(m_form, field, flags.testFlag(AbstractPropertyModel::Visible));
}

void CanvasPropertyWidget::modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel)
{
    AbstractPropertyWidget::modelChanged(oldModel, newModel);
    QAction* fit = newModel ? newModel->action(CanvasPropertyModel::FitToBackgroundAction) : nullptr;
    if (fit) {
        // The default action gives the button its text and enabled state and is triggered by a
        // click, so no click handler is needed here.
        m_fit->setDefaultAction(fit);
        // The button follows the action's visibility, which the model sets.
        m_fit->setVisible(fit->isVisible());
        connect(fit, &QAction::changed, m_fit, [this, fit] { m_fit->setVisible(fit->isVisible()); });
    } else {
        m_fit->hide();
    }
}
