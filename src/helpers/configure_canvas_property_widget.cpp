/*
 * Puts the canvas settings on one form, as questions with an editor under each, and keeps them in
 * step with the property model. User edits go to the model through setValue() or
 * writeCanvasSide(); values and flags come back through updateValue() and updateFlags(), which
 * write into the editors. For that reason the constructor creates all editors first and attaches
 * the model near its end. The background cards work apart from this: they trigger actions of the
 * background model and follow its elementsChanged signal.
 */
#include "helpers/configure_canvas_property_widget.h"

#include "helpers/helper_page.h"
#include "models/background_element_model.h"
#include "pellin_core/length_unit.h"
#include "pellin_widgets/input/enum_combo.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/pellin_tool_button.h"
#include "property_models/canvas_property_model.h"
#include "style/card_button.h"
#include "style/switch_control.h"
#include "widgets/canvas_side_edit.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Sides and spacing of a canvas, in millimetres.
constexpr double minimumLength = 1;
constexpr double maximumLength = 81920;

// Maximum keeps the widget from growing beyond its size hint, while its vertical policy stays as
// it was. The same widget is returned so that the call fits inside addWidget().
QWidget* leftAligned(QWidget* widget)
{
    widget->setSizePolicy(QSizePolicy::Maximum, widget->sizePolicy().verticalPolicy());
    return widget;
}

} // namespace

ConfigureCanvasPropertyWidget::ConfigureCanvasPropertyWidget(CanvasPropertyModel& model,
                                                             BackgroundElementModel& backgrounds, QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
    , m_backgrounds(backgrounds)
    , m_strategy(model.lengthStrategy())
{
    setObjectName(QStringLiteral("configureCanvasProperties"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_unitsLabel = addQuestion(layout);
    m_units = new QComboBox(this);
    m_units->setObjectName(QStringLiteral("canvasUnits"));
    addEnumCombo(std::make_unique<EnumCombo<Pellin::LengthUnit>>(
        m_units, [](Pellin::LengthUnit unit) { return Pellin::getLengthUnitName(unit); },
        Pellin::LengthUnit::None, Pellin::LengthUnit::Inches));
    // activated is emitted for a choice by the user and not when code sets the index, so a unit
    // arriving from the model is not written back to it.
    connect(m_units, &QComboBox::activated, this,
            [this](int index) { setValue(CanvasPropertyModel::Units, m_units->itemData(index, Qt::UserRole)); });
    layout->addWidget(leftAligned(m_units), 0, Qt::AlignLeft);
    layout->addItem(HelperPage::createSpacer());

    m_backgroundsLabel = addQuestion(layout);
    auto* cards = new QVBoxLayout;
    cards->setSpacing(0);
    m_background = new CardButton(this);
    m_background->setObjectName(QStringLiteral("canvasBackgroundButton"));
    m_clear = new CardButton(this);
    m_clear->setObjectName(QStringLiteral("canvasClearBackgroundButton"));
    // This card keeps one action for good, while the card above it has its action swapped by
    // chooseBackgroundAction().
    m_clear->setDefaultAction(m_backgrounds.clearBackgroundAction());
    cards->addWidget(m_background);
    cards->addWidget(m_clear);
    layout->addLayout(cards, 1);
    // elementsChanged reports later changes only, so the first choice is made by hand.
    chooseBackgroundAction();
    connect(&m_backgrounds, &BackgroundElementModel::elementsChanged, this,
            &ConfigureCanvasPropertyWidget::chooseBackgroundAction);
    layout->addItem(HelperPage::createSpacer());

    m_sizeLabel = addQuestion(layout);
    auto* sizeRow = new QWidget(this);
    auto* sizeLayout = new QHBoxLayout(sizeRow);
    sizeLayout->setContentsMargins(0, 0, 0, 0);
    m_width = makeLength("canvasWidth", CanvasPropertyModel::Width);
    m_height = makeLength("canvasHeight", CanvasPropertyModel::Height);
    m_times = new QLabel(QStringLiteral("\u00d7"), sizeRow);
    m_fit = new PellinToolButton(sizeRow);
    m_fit->setObjectName(QStringLiteral("canvasFitToBackground"));
    sizeLayout->addWidget(m_width);
    sizeLayout->addWidget(m_times);
    sizeLayout->addWidget(m_height);
    sizeLayout->addWidget(m_fit);
    sizeLayout->addStretch();
    layout->addWidget(sizeRow);
    layout->addItem(HelperPage::createSpacer());

    m_gridLabel = addQuestion(layout);
    m_grid = new SwitchControl(this);
    m_grid->setObjectName(QStringLiteral("canvasGridVisible"));
    m_grid->setCheckable(true);
    // m_spacing is still null at this point; the lambda reads it when it runs, and the box exists
    // before setModel() can touch the switch. The value is written before the focus moves, because
    // the spacing box shows only once the model flags it as visible.
    connect(m_grid, &SwitchControl::toggled, this, [this](bool on) {
        setValue(CanvasPropertyModel::GridVisible, on);
        if (on)
            m_spacing->setFocus(Qt::OtherFocusReason);
    });
    layout->addWidget(m_grid, 0, Qt::AlignLeft);
    layout->addItem(HelperPage::createSpacer());

    m_spacingLabel = addQuestion(layout);
    m_spacing = makeLength("canvasGridSpacing", CanvasPropertyModel::GridSpacing);
    layout->addWidget(leftAligned(m_spacing), 0, Qt::AlignLeft);
    layout->addStretch();

    // Each question names the field under it: Alt with its letter goes there
    // (the size's to its width).
    m_unitsLabel->setBuddy(m_units);
    m_sizeLabel->setBuddy(m_width);
    m_spacingLabel->setBuddy(m_spacing);
    // Each call places its second widget right after its first, so the pairs form a chain and have
    // to stay in this order.
    setTabOrder(m_units, m_background);
    setTabOrder(m_background, m_clear);
    setTabOrder(m_clear, m_width);
    setTabOrder(m_width, m_height);
    setTabOrder(m_height, m_fit);
    setTabOrder(m_fit, m_grid);
    setTabOrder(m_grid, m_spacing);
    setFocusProxy(m_units);

    // From here on the model's values and flags can arrive, and updateValue() and updateFlags()
    // use the editors without a null check.
    setModel(&model);
    // Without a fit action the button would have nothing to trigger, so it is hidden.
    if (QAction* fit = model.action(CanvasPropertyModel::FitToBackgroundAction))
        m_fit->setDefaultAction(fit);
    else
        m_fit->hide();
    retranslate();
}

ConfigureCanvasPropertyWidget::~ConfigureCanvasPropertyWidget() = default;

// Gives the background card the action that suits the number of images: with 0 it adds one at
// once, with 1 or more it opens the editing of those there.
void ConfigureCanvasPropertyWidget::chooseBackgroundAction()
{
    QAction* wanted = m_backgrounds.elementCount() == 0 ? m_backgrounds.addImageAction()
                                                        : m_backgrounds.editBackgroundAction();
    // Going from 1 image to 2 wants the same action again, so the button is left alone.
    if (m_background->defaultAction() == wanted)
        return;
    // Takes the former action off the button's own list; the action itself lives on in the
    // background model and may be wanted again once the images are gone.
    if (QAction* old = m_background->defaultAction())
        m_background->removeAction(old);
    m_background->setDefaultAction(wanted);
}

// Creates the label without text, which retranslate() fills in. Wrapping lets a long translation
// run over several lines instead of widening the form.
QLabel* ConfigureCanvasPropertyWidget::addQuestion(QVBoxLayout* layout)
{
    auto* label = new QLabel(this);
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
}

// Makes a box in millimetres and picks how its edits are sent: the two canvas sides go through
// writeCanvasSide(), which also gets the box, while the grid spacing is written here as a whole
// number.
LengthSpinBox* ConfigureCanvasPropertyWidget::makeLength(const char* name, unsigned propertyId)
{
    auto* box = new LengthSpinBox(m_strategy, this);
    box->setObjectName(QString::fromLatin1(name));
    // Set before valueChanged is connected, so a start value moved up to the minimum is not sent
    // as an edit. The minimum of 1 also keeps the conversion to unsigned below away from negative
    // numbers.
    box->setRange(minimumLength, maximumLength);
    if (propertyId == CanvasPropertyModel::Width || propertyId == CanvasPropertyModel::Height) {
        connect(box, &LengthSpinBox::valueChanged, this,
                [this, box, propertyId](double mm) { writeCanvasSide(*this, *box, propertyId, mm); });
    } else {
        // The model keeps whole millimetres: 1500.7 mm is sent as 1500.
        connect(box, &LengthSpinBox::valueChanged, this, [this, propertyId](double mm) {
            setValue(propertyId, unsigned(mm));
            // Has the box show what the model holds: after 1500.7 the model may have held 1500 all
            // along, and the typed fraction would otherwise stay in view.
            refreshValue(propertyId);
        });
    }
    return box;
}

// The way from the model to the editors. Properties without an editor here are ignored.
void ConfigureCanvasPropertyWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    // Matches by the data under Qt::UserRole, the same role the activated handler reads, so both
    // directions agree on what a unit is.
    case CanvasPropertyModel::Units: updateComboBox(m_units, value, Qt::UserRole); break;
    case CanvasPropertyModel::Width: updateLengthSpinBox(m_width, value); break;
    case CanvasPropertyModel::Height: updateLengthSpinBox(m_height, value); break;
    case CanvasPropertyModel::GridVisible: updateCheckableButton(m_grid, value); break;
    case CanvasPropertyModel::GridSpacing: updateLengthSpinBox(m_spacing, value); break;
    default: break;
    }
}

void ConfigureCanvasPropertyWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    if (propertyId != CanvasPropertyModel::GridSpacing)
        return;
    // The model offers the spacing while the grid is shown.
    const bool visible = flags.testFlag(AbstractPropertyModel::Visible);
    // Question and box change together, so no label is left without its field.
    m_spacingLabel->setVisible(visible);
    m_spacing->setVisible(visible);
}

// QWidget::tr() looks the texts up under the context QWidget; a plain tr() would search under
// another context and miss translations filed there.
void ConfigureCanvasPropertyWidget::retranslate()
{
    m_unitsLabel->setText(QWidget::tr("What units are you working in?"));
    m_backgroundsLabel->setText(QWidget::tr("Background images"));
    m_sizeLabel->setText(QWidget::tr("What is the width and height of the canvas?"));
    // The question names the pair; a reader of the screen hears each box apart.
    m_width->setAccessibleName(QWidget::tr("Canvas width"));
    m_height->setAccessibleName(QWidget::tr("Canvas height"));
    m_gridLabel->setText(QWidget::tr("Do you want to display grid lines?"));
    m_spacingLabel->setText(QWidget::tr("What is the spacing between the grid lines?"));
    m_spacing->setAccessibleName(QWidget::tr("Grid line spacing"));
}
