#include "widgets/scene_property_panel.h"

#include "property_models/scene_property_model.h"
#include "text_utils/text_utils.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>
#include <limits>

namespace {

// The model's durations as whole milliseconds for a spin box.
QVariant asMilliseconds(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<std::chrono::milliseconds>())
        return QVariant(qlonglong(value.value<std::chrono::milliseconds>().count()));
    return value;
}

QSpinBox* millisecondBox(const char* name, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, 86400000);
    box->setSuffix(QStringLiteral(" ms"));
    box->setKeyboardTracking(false);
    return box;
}

QDoubleSpinBox* coordinateBox(const char* name, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(-1e9, 1e9);
    box->setDecimals(0);
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

ScenePropertyPanel::ScenePropertyPanel(ScenePropertyModel& model, QWidget* parent)
    : AbstractPropertyWidget(parent), m_scenes(model)
{
    setObjectName(QStringLiteral("scenePropertyPanel"));
    auto* layout = new QVBoxLayout(this);
    m_form = new QFormLayout;
    layout->addLayout(m_form);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("sceneNameEdit"));
    m_number = new QSpinBox(this);
    m_number->setObjectName(QStringLiteral("sceneNumberSpinBox"));
    m_number->setRange(0, 99999);
    m_number->setKeyboardTracking(false);
    m_space = new QLabel(this);
    m_space->setObjectName(QStringLiteral("sceneSpaceLabel"));
    m_x = coordinateBox("sceneXSpinBox", this);
    m_y = coordinateBox("sceneYSpinBox", this);
    m_fadeTime = millisecondBox("sceneFadeTimeSpinBox", this);
    m_duration = millisecondBox("sceneDurationSpinBox", this);
    addRow(ScenePropertyModel::Name, tr("Name"), m_name);
    addRow(ScenePropertyModel::Number, tr("Number"), m_number);
    addRow(ScenePropertyModel::Space, tr("Space"), m_space);
    addRow(ScenePropertyModel::X, tr("X"), m_x);
    addRow(ScenePropertyModel::Y, tr("Y"), m_y);
    addRow(ScenePropertyModel::FadeTime, tr("Fade time"), m_fadeTime);
    addRow(ScenePropertyModel::Duration, tr("Duration"), m_duration);

    // The actions as buttons; each button follows its action's state.
    auto* buttons = new QHBoxLayout;
    for (const int index : {ScenePropertyModel::EditAction, ScenePropertyModel::TagAction,
                            ScenePropertyModel::CropAction, ScenePropertyModel::DeleteAction}) {
        QAction* action = model.action(index);
        if (!action)
            continue;
        auto* button = new QToolButton(this);
        button->setObjectName(action->objectName().isEmpty() ? QStringLiteral("sceneActionButton%1").arg(index)
                                                             : action->objectName() + QStringLiteral("Button"));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setDefaultAction(action);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        if (m_name->isModified() && !setValue(ScenePropertyModel::Name, m_name->text()))
            refreshValue(ScenePropertyModel::Name);
        m_name->setModified(false);
    });
    auto readBack = [this](unsigned id, const QVariant& value) {
        if (!setValue(id, value))
            refreshValue(id);
    };
    connect(m_number, &QSpinBox::valueChanged, this,
            [readBack](int value) { readBack(ScenePropertyModel::Number, unsigned(value)); });
    connect(m_x, &QDoubleSpinBox::valueChanged, this, [readBack](double value) { readBack(ScenePropertyModel::X, value); });
    connect(m_y, &QDoubleSpinBox::valueChanged, this, [readBack](double value) { readBack(ScenePropertyModel::Y, value); });
    connect(m_fadeTime, &QSpinBox::valueChanged, this, [readBack](int value) {
        readBack(ScenePropertyModel::FadeTime, QVariant::fromValue(std::chrono::milliseconds(value)));
    });
    connect(m_duration, &QSpinBox::valueChanged, this, [readBack](int value) {
        readBack(ScenePropertyModel::Duration, QVariant::fromValue(std::chrono::milliseconds(value)));
    });
    connect(&model, &AbstractPropertyModel::valueChanged, this, [this] { updateShown(); });
    setModel(&model);
    updateShown();
}

ScenePropertyPanel::~ScenePropertyPanel() = default;

void ScenePropertyPanel::addRow(unsigned propertyId, const QString& label, QWidget* editor)
{
    auto* caption = new QLabel(label, this);
    m_form->addRow(caption, editor);
    m_rows[propertyId] = {caption, editor};
}

QWidget* ScenePropertyPanel::editor(unsigned propertyId) const
{
    const auto found = m_rows.find(propertyId);
    return found == m_rows.end() ? nullptr : found->second.second;
}

void ScenePropertyPanel::updateValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case ScenePropertyModel::Name:
        if (m_scenes.flags(propertyId).testFlag(AbstractPropertyModel::Placeholder)) {
            const QSignalBlocker blocker(m_name);
            m_name->clear();
            m_name->setPlaceholderText(value.toString());
        } else {
            m_name->setPlaceholderText(QString());
            updateLineEdit(m_name, value);
        }
        break;
    case ScenePropertyModel::Number: updateSpinBox(m_number, value); break;
    case ScenePropertyModel::Space:
        m_space->setText(value.isValid() ? TextUtils::spaceName(value.toUInt()) : QString());
        break;
    case ScenePropertyModel::X: updateDoubleSpinBox(m_x, value); break;
    case ScenePropertyModel::Y: updateDoubleSpinBox(m_y, value); break;
    case ScenePropertyModel::FadeTime: updateSpinBox(m_fadeTime, asMilliseconds(value)); break;
    case ScenePropertyModel::Duration: updateSpinBox(m_duration, asMilliseconds(value)); break;
    default: break;
    }
}

void ScenePropertyPanel::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    const auto found = m_rows.find(propertyId);
    if (found == m_rows.end())
        return;
    const auto [caption, editor] = found->second;
    const bool shown = flags.testFlag(AbstractPropertyModel::Visible);
    caption->setVisible(shown);
    editor->setVisible(shown);
    editor->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
    if (propertyId == ScenePropertyModel::Name) {
        // A default name is shown as a hint, not as text of the scene's own.
        const bool placeholder = flags.testFlag(AbstractPropertyModel::Placeholder);
        const QSignalBlocker blocker(m_name);
        m_name->setPlaceholderText(placeholder ? m_scenes.value(ScenePropertyModel::Name).toString() : QString());
        if (placeholder)
            m_name->clear();
    }
}

void ScenePropertyPanel::updateShown()
{
    setVisible(m_scenes.scenes().any());
}
