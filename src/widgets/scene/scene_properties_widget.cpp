/*
 * Binds a form of editors to the scene property model in both directions. Edits leave through the
 * connections made in connectEditors, as setValue or offsetValue calls; model changes come back
 * through updateValue and updateFlags, which pick the field by property id. The constructor
 * creates the widgets first, then connects and labels them, and attaches the model last, because
 * both update methods dereference the fields.
 */
#include "widgets/scene/scene_properties_widget.h"

#include "model/core/project_arrays.h"
#include "model/programming/scene.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "property_models/scene_property_model.h"
#include "style/user_number_spin_box.h"
#include "style/vesko_progressive_disclosure_button.h"
#include "style/vesko_style.h"
#include "text_utils/text_utils.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSize>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Two-column form: column 1 takes the spare width, so the labels in column 0 stay narrow. With an
// owner the grid becomes that widget's layout at once; with nullptr it stays free until the caller
// adds it to another layout.
QGridLayout* grid(QWidget* owner)
{
    auto* layout = new QGridLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setColumnStretch(1, 1);
    return layout;
}

// An invalid kind (scenes of different kinds) reads as a static one.
std::uint8_t sceneKind(const QVariant& value)
{
    if (!value.isValid())
        return Scene::Static;
    // The kind may arrive as the enum or as a plain number. The enum is unpacked by its own type,
    // everything else goes through toUInt, which gives 0 for content it cannot convert.
    if (value.metaType() == QMetaType::fromType<Scene::Type>())
        return std::uint8_t(value.value<Scene::Type>());
    return std::uint8_t(value.toUInt());
}

} // namespace

ScenePropertiesWidget::ScenePropertiesWidget(const Sources& sources, QWidget* parent)
    : PropertiesView<TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>>(parent)
    , m_lengths(sources.lengths)
{
    setObjectName(QStringLiteral("sceneProperties"));
    QGridLayout* scene = buildSceneGrid();
    m_disclosure = new VeskoProgressiveDisclosureButton(this);
    m_disclosure->setObjectName(QStringLiteral("scenePropertiesDisclosure"));
    QWidget* container = buildContainer();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(scene);
    layout->addWidget(m_disclosure);
    layout->addWidget(container);
    layout->addStretch(1);

    // Each call places one widget after another, so the chain only holds if every call starts with
    // the widget the previous one ended on. A new field has to be spliced in between two calls.
    setTabOrder(m_name, m_number);
    setTabOrder(m_number, m_disclosure);
    setTabOrder(m_disclosure, m_space);
    setTabOrder(m_space, m_x);
    setTabOrder(m_x, m_y);
    setTabOrder(m_y, m_fadeTime);
    setTabOrder(m_fadeTime, m_visible);
    setTabOrder(m_visible, m_recordable);

    connectEditors();
    retranslate();
    m_disclosure->addWidget(container);
    // Built collapsed; the sections start open.
    m_disclosure->click();

    // Without a model the form is still built and labelled, but nothing here fills it and it gets
    // no actions.
    if (ScenePropertyModel* scenes = sources.scenes) {
        setModel(scenes);
        // Neither is in the model's list of properties, yet the view follows both.
        showKind(scenes->value(ScenePropertyModel::Kind));
        showPlanSize(scenes->value(ScenePropertyModel::PlanSize));
        if (QAction* edit = scenes->action(ScenePropertyModel::EditAction))
            addAction(edit, false);
        if (QAction* remove = scenes->action(ScenePropertyModel::DeleteAction))
            addAction(remove, true);
    }
}

ScenePropertiesWidget::~ScenePropertiesWidget() = default;

// The label starts without text, which retranslate supplies. Headings keep the default alignment,
// while field labels are set to the right so that they end next to their editor.
QLabel* ScenePropertiesWidget::makeLabel(const char* name, bool heading, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    if (heading)
        label->setFont(VeskoStyle::subtitleFont());
    else
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The widgets get this as parent directly, because the returned grid has no owner yet; the
// constructor adds it to the main layout.
QGridLayout* ScenePropertiesWidget::buildSceneGrid()
{
    m_sceneTitle = makeLabel("sceneTitle", true, this);
    m_nameLabel = makeLabel("sceneNameLabel", false, this);
    m_numberLabel = makeLabel("sceneNumberLabel", false, this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("sceneName"));
    m_number = new UserNumberSpinBox(this);
    m_number->setObjectName(QStringLiteral("sceneNumber"));
    // The lower bound 1 is also the value showNumber puts into the box when there is no common
    // number.
    m_number->setRange(1, UserNumberSpinBox::Maximum);
    m_number->arrayId = ProjectArrays::Scene;

    auto* layout = grid(nullptr);
    layout->addWidget(m_sceneTitle, 0, 0, 1, 2);
    layout->addWidget(m_nameLabel, 1, 0);
    layout->addWidget(m_name, 1, 1);
    layout->addWidget(m_numberLabel, 2, 0);
    layout->addWidget(m_number, 2, 1);
    return layout;
}

// Name and number stay outside this container, so the disclosure button folds only placement and
// timing.
QWidget* ScenePropertiesWidget::buildContainer()
{
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("scenePropertiesContainer"));
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buildPlacementGrid(container));
    layout->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    layout->addWidget(buildTiming(container));
    return container;
}

QGridLayout* ScenePropertiesWidget::buildPlacementGrid(QWidget* parent)
{
    m_placementTitle = makeLabel("scenePlacementTitle", true, parent);
    m_spaceLabel = makeLabel("sceneSpaceLabel", false, parent);
    m_xLabel = makeLabel("sceneXLabel", false, parent);
    m_yLabel = makeLabel("sceneYLabel", false, parent);
    m_space = new QLineEdit(parent);
    m_space->setObjectName(QStringLiteral("sceneSpace"));
    // The space is display only: connectEditors makes no connection for it, and its text comes
    // from updateValue.
    m_space->setReadOnly(true);
    m_x = new LengthSpinBox(m_lengths, parent);
    m_x->setObjectName(QStringLiteral("sceneX"));
    m_y = new LengthSpinBox(m_lengths, parent);
    m_y->setObjectName(QStringLiteral("sceneY"));
    // Scenes at different positions: the arrows move each by one step.
    m_x->spinBox()->setOption(PellinDoubleSpinBox::ReportStepsWhenCleared);
    m_y->spinBox()->setOption(PellinDoubleSpinBox::ReportStepsWhenCleared);

    auto* layout = grid(nullptr);
    layout->addWidget(m_placementTitle, 0, 0, 1, 2);
    layout->addWidget(m_spaceLabel, 1, 0);
    layout->addWidget(m_space, 1, 1);
    layout->addWidget(m_xLabel, 2, 0);
    layout->addWidget(m_x, 2, 1);
    layout->addWidget(m_yLabel, 3, 0);
    layout->addWidget(m_y, 3, 1);
    return layout;
}

QWidget* ScenePropertiesWidget::buildTiming(QWidget* parent)
{
    // Timing has a widget of its own so that showKind can hide the whole section with one call and
    // leave the visibility that updateFlags gave the single fields untouched.
    m_timing = new QWidget(parent);
    m_timing->setObjectName(QStringLiteral("sceneTimingSection"));
    m_timingTitle = makeLabel("sceneTimingTitle", true, m_timing);
    m_fadeTimeLabel = makeLabel("sceneFadeTimeLabel", false, m_timing);
    m_visibleLabel = makeLabel("sceneVisibleLabel", false, m_timing);
    m_recordableLabel = makeLabel("sceneRecordableLabel", false, m_timing);
    m_fadeTime = new NaturalTimeEditWidget(0, 2, m_timing);
    m_fadeTime->setObjectName(QStringLiteral("sceneFadeTime"));
    m_visible = new QCheckBox(m_timing);
    m_visible->setObjectName(QStringLiteral("sceneVisible"));
    m_recordable = new QCheckBox(m_timing);
    m_recordable->setObjectName(QStringLiteral("sceneRecordable"));

    auto* layout = grid(m_timing);
    layout->addWidget(m_timingTitle, 0, 0, 1, 2);
    layout->addWidget(m_fadeTimeLabel, 1, 0);
    layout->addWidget(m_fadeTime, 1, 1);
    layout->addWidget(m_visibleLabel, 2, 0);
    layout->addWidget(m_visible, 2, 1);
    layout->addWidget(m_recordableLabel, 3, 0);
    layout->addWidget(m_recordable, 3, 1);
    return m_timing;
}

// Name, number and fade time are written on editingFinished, that is on Enter or when the focus
// leaves, so half-typed input does not reach the model. Positions and check boxes are written as
// soon as they change.
void ScenePropertiesWidget::connectEditors()
{
    connect(m_name, &QLineEdit::editingFinished, this, [this] { setValue(ScenePropertyModel::Name, m_name->text()); });
    connect(m_number, &QSpinBox::editingFinished, this,
            [this] { setValue(ScenePropertyModel::Number, unsigned(m_number->value())); });
    connect(m_x, &LengthSpinBox::valueChanged, this,
            [this](double millimetres) { writePosition(ScenePropertyModel::X, millimetres); });
    connect(m_y, &LengthSpinBox::valueChanged, this,
            [this](double millimetres) { writePosition(ScenePropertyModel::Y, millimetres); });
    // Steps travel as offsets, not as positions. For scenes at X 1000 and 3000, a step of 100
    // means 1100 and 3100, whereas writing a position would put both at the same X.
    connect(m_x, &LengthSpinBox::valueStepped, this,
            [this](double offset) { offsetValue(ScenePropertyModel::X, offset); });
    connect(m_y, &LengthSpinBox::valueStepped, this,
            [this](double offset) { offsetValue(ScenePropertyModel::Y, offset); });
    connect(m_fadeTime, &QLineEdit::editingFinished, this, [this] {
        // An emptied field (the scenes' fades differ) leaves every fade alone.
        if (m_fadeTime->time() != NaturalTimeValidator::NoTime)
            setValue(ScenePropertyModel::FadeTime, QVariant::fromValue(std::chrono::milliseconds(m_fadeTime->time())));
    });
    // Qt 6.4 has no checkStateChanged.
    connect(m_visible, &QCheckBox::stateChanged, this,
            [this] { setValue(ScenePropertyModel::SceneVisible, m_visible->isChecked()); });
    connect(m_recordable, &QCheckBox::stateChanged, this,
            [this] { setValue(ScenePropertyModel::Recordable, m_recordable->isChecked()); });
}

// For example 12.5 gives 13 and 12.4 gives 12, while -0.6 rounds to -1 and is raised to 0. The
// clamp has to come before the cast, since -1 as unsigned would be a huge position.
unsigned ScenePropertiesWidget::roundedMillimetres(double millimetres)
{
    // std::lround rounds halves away from zero; the range keeps positions
    // non-negative, a stray negative becomes 0.
    return unsigned(std::max(0L, std::lround(millimetres)));
}

// When setValue returns false the box would go on showing the number the user entered, so the
// property is read back from the model.
void ScenePropertiesWidget::writePosition(unsigned propertyId, double millimetres)
{
    if (!setValue(propertyId, roundedMillimetres(millimetres)))
        refreshValue(propertyId);
}

// Entry point for values coming from the model. Ids without a field here are ignored.
void ScenePropertiesWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case ScenePropertyModel::Kind: showKind(value); break;
    case ScenePropertyModel::Name: showName(value); break;
    case ScenePropertyModel::Number: showNumber(value); break;
    case ScenePropertyModel::Space: {
        const QSignalBlocker blocker(m_space);
        // Null is tested first because toUInt would turn it into 0, which could not be told from a
        // space with the id 0.
        m_space->setText(TextUtils::spaceName(value.isNull() ? 0xFFFFFFFFu : value.toUInt()));
        break;
    }
    case ScenePropertyModel::X: updateLengthSpinBox(m_x, value); break;
    case ScenePropertyModel::Y: updateLengthSpinBox(m_y, value); break;
    case ScenePropertyModel::FadeTime:
        // An invalid value empties the field. The editingFinished handler skips a field without a
        // time, so passing through it with the keyboard writes nothing.
        if (value.isValid()) {
            updateNaturalTimeEdit(m_fadeTime, value);
        } else {
            const QSignalBlocker blocker(m_fadeTime);
            m_fadeTime->clear();
        }
        break;
    case ScenePropertyModel::SceneVisible: updateCheckBox(m_visible, value); break;
    case ScenePropertyModel::Recordable: updateCheckBox(m_recordable, value); break;
    case ScenePropertyModel::PlanSize: showPlanSize(value); break;
    default: break;
    }
}

// An invalid kind counts as static, so a selection of mixed kinds keeps the timing section.
void ScenePropertiesWidget::showKind(const QVariant& value)
{
    m_timing->setVisible(sceneKind(value) != Scene::Timeline);
}

// The Placeholder flag decides whether the value is a real name or just a hint. Without a model it
// is taken as a name.
void ScenePropertiesWidget::showName(const QVariant& value)
{
    const QSignalBlocker blocker(m_name);
    const bool placeholder = model() && (model()->flags(ScenePropertyModel::Name) & AbstractPropertyModel::Placeholder);
    if (placeholder) {
        // The text must go, as a line edit shows its placeholder only while it is empty.
        m_name->clear();
        m_name->setPlaceholderText(value.toString());
    } else {
        m_name->setText(value.toString());
        // Removes an earlier hint, which would otherwise reappear once the user empties the name.
        m_name->setPlaceholderText(QString());
    }
}

void ScenePropertiesWidget::showNumber(const QVariant& value)
{
    const QSignalBlocker blocker(m_number);
    if (value.isValid()) {
        m_number->ownNumber = int(value.toUInt());
        m_number->setValue(int(value.toUInt()));
    } else {
        // No common number: the box moves to its minimum so that it does not hold on to the number
        // of the scene shown before.
        m_number->ownNumber = m_number->minimum();
        m_number->setValue(m_number->minimum());
        // This has to be last, because setValue writes its number into the text and would fill the
        // field again.
        m_number->clear();
    }
}

// The plan's size limits the positions: 12000 by 8000 allows X from 0 to 12000 and Y from 0 to
// 8000. A value that is no size, or a size with a negative side, leaves the present ranges as they
// are; 0 by 0 is valid and pins both boxes to 0.
void ScenePropertiesWidget::showPlanSize(const QVariant& value)
{
    if (!value.canConvert<QSize>())
        return;
    const QSize size = value.toSize();
    if (!size.isValid())
        return;
    m_x->setRange(0, size.width());
    m_y->setRange(0, size.height());
}

// Which flags count depends on the property: name, number and space follow Enabled, the three
// timing fields follow Visible, X and Y follow both. Wherever a field is hidden its label goes
// with it, so that no caption is left alone.
void ScenePropertiesWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    const bool enabled = flags & AbstractPropertyModel::Enabled;
    const bool visible = flags & AbstractPropertyModel::Visible;
    switch (propertyId) {
    case ScenePropertyModel::Name:
        m_name->setEnabled(enabled);
        // The placeholder state decides between text and hint.
        if (model())
            showName(model()->value(propertyId));
        break;
    case ScenePropertyModel::Number: m_number->setEnabled(enabled); break;
    case ScenePropertyModel::Space: m_space->setEnabled(enabled); break;
    case ScenePropertyModel::X:
        m_x->setEnabled(enabled);
        m_x->setVisible(visible);
        m_xLabel->setVisible(visible);
        break;
    case ScenePropertyModel::Y:
        m_y->setEnabled(enabled);
        m_y->setVisible(visible);
        m_yLabel->setVisible(visible);
        break;
    // This sets the field's own visibility only. Inside a section that showKind has hidden it
    // stays out of sight, and the setting takes effect when the section returns.
    case ScenePropertyModel::FadeTime:
        m_fadeTime->setVisible(visible);
        m_fadeTimeLabel->setVisible(visible);
        break;
    case ScenePropertyModel::SceneVisible:
        m_visible->setVisible(visible);
        m_visibleLabel->setVisible(visible);
        break;
    case ScenePropertyModel::Recordable:
        m_recordable->setVisible(visible);
        m_recordableLabel->setVisible(visible);
        break;
    default: break;
    }
}

// Sets the fixed captions only; values and the name's hint come from the model. It dereferences
// every label and the disclosure button, so the constructor may call it only after all of them are
// built.
void ScenePropertiesWidget::retranslate()
{
    m_sceneTitle->setText(tr("Scene"));
    m_placementTitle->setText(tr("Placement"));
    m_timingTitle->setText(tr("Timing"));
    m_nameLabel->setText(tr("Name"));
    m_numberLabel->setText(tr("Number"));
    m_spaceLabel->setText(tr("Space"));
    m_xLabel->setText(tr("X"));
    m_yLabel->setText(tr("Y"));
    m_fadeTimeLabel->setText(tr("Fade time"));
    m_visibleLabel->setText(tr("Visible"));
    m_recordableLabel->setText(tr("Recordable"));
    m_disclosure->setText(tr("Properties"));
}
