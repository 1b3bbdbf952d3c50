/*
 * Shows the values of one property model in two forms: an editable name with a delete button, and
 * below it read-only metadata labels in a foldable section. Values and flags arrive by property
 * id, and editor() maps an id to its field, so that flags can show or hide the whole row. An
 * edited name goes to the model when editing finishes and is then read back, so the field ends up
 * showing what the model holds. The delete button takes its behaviour from the model's own action,
 * which is fetched when the model changes.
 */
#include "widgets/media_clip_property_widget.h"

#include "property_models/media_clip_property_model.h"
#include "style/vesko_progressive_disclosure_button.h"
#include "style/vesko_style.h"
#include "widgets/form_row.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Property ids of the media clip model.
enum : unsigned {
    // These numbers are passed to the model as they are, so they must stay equal to the ids it
    // uses.
    Name = 0,
    Format = 1,
    Resolution = 2,
    Duration = 3,
    FrameRate = 4,
    Bitrate = 5,
};

// The duration as the model gives it (milliseconds, as a duration or a
// number); 0 when the clips have none in common.
std::chrono::milliseconds millisecondsOf(const QVariant& value)
{
    if (!value.isValid())
        return std::chrono::milliseconds(0);
    // QVariant has no built-in conversion from a chrono duration to a number, so a duration is
    // unpacked as its own type; toLongLong below serves plain numbers.
    if (value.metaType() == QMetaType::fromType<std::chrono::milliseconds>())
        return value.value<std::chrono::milliseconds>();
    return std::chrono::milliseconds(value.toLongLong());
}

} // namespace

MediaClipPropertyWidget::MediaClipPropertyWidget(QWidget* parent)
    : AbstractPropertyWidget(parent)
{
    setObjectName(QStringLiteral("mediaClipProperties"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_form = new QFormLayout();
    m_form->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(tr("Media"), this);
    title->setFont(VeskoStyle::subtitleFont());
    m_form->addRow(title);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("mediaClipName"));
    // The signal comes on Return as well as on leaving the field, so it may come without any
    // change to the name.
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        // An unchanged field is no edit: the model refuses it.
        setValue(Name, m_name->text());
        // Done whatever setValue returned: a refused text gives way to the name the model holds.
        // The flags are read too, since an edit can turn a default name into an own one or back,
        // which changes how it is shown.
        refreshValue(Name);
        refreshFlags(Name);
    });
    m_form->addRow(tr("Name"), m_name);
    m_delete = new QToolButton(this);
    m_delete->setObjectName(QStringLiteral("mediaClipDelete"));
    m_delete->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_form->addRow(QString(), m_delete);
    column->addLayout(m_form);

    m_disclosure = new VeskoProgressiveDisclosureButton(this);
    m_disclosure->setObjectName(QStringLiteral("mediaClipMetaDataButton"));
    column->addWidget(m_disclosure);
    m_metaData = new QWidget(this);
    m_metaData->setObjectName(QStringLiteral("mediaClipMetaData"));
    m_metaForm = new QFormLayout(m_metaData);
    m_metaForm->setContentsMargins(0, 0, 0, 0);
    auto* metaTitle = new QLabel(tr("Meta data"), m_metaData);
    metaTitle->setFont(VeskoStyle::subtitleFont());
    m_metaForm->addRow(metaTitle);
    m_format = makeField("mediaClipFormat", m_metaData);
    m_metaForm->addRow(tr("Format"), m_format);
    m_resolution = makeField("mediaClipResolution", m_metaData);
    m_metaForm->addRow(tr("Resolution"), m_resolution);
    m_duration = makeField("mediaClipDuration", m_metaData);
    m_metaForm->addRow(tr("Duration"), m_duration);
    m_frameRate = makeField("mediaClipFrameRate", m_metaData);
    m_metaForm->addRow(tr("Frame rate"), m_frameRate);
    m_bitrate = makeField("mediaClipBitrate", m_metaData);
    m_metaForm->addRow(tr("Bit rate"), m_bitrate);
    column->addWidget(m_metaData);
    column->addStretch(1);
    setTabOrder(m_name, m_disclosure);
    // The button starts collapsed; the section starts shown.
    m_disclosure->addWidget(m_metaData);
    // The section was handed to the button just before, so this one click brings both to the same
    // open state.
    m_disclosure->click();
}

MediaClipPropertyWidget::~MediaClipPropertyWidget() = default;

QLabel* MediaClipPropertyWidget::makeField(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // The metadata cannot be edited, but it can be marked with the mouse and copied.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString MediaClipPropertyWidget::durationText(std::chrono::milliseconds duration)
{
    // Negative durations count as zero, and the division drops the fraction: 65999 ms gives 65
    // seconds, shown as "00:01:05".
    const long long seconds = duration.count() < 0 ? 0 : duration.count() / 1000;
    // Two digits are a minimum width, and hours do not wrap at a day: 360000 seconds give
    // "100:00:00".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Gives null for an id without a field here, which updateFlags takes as a sign to do nothing.
QWidget* MediaClipPropertyWidget::editor(unsigned propertyId) const
{
    switch (propertyId) {
    case Name: return m_name;
    case Format: return m_format;
    case Resolution: return m_resolution;
    case Duration: return m_duration;
    case FrameRate: return m_frameRate;
    case Bitrate: return m_bitrate;
    default: return nullptr;
    }
}

void MediaClipPropertyWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    // An invalid value leaves the name, format and resolution empty, while the numeric fields fall
    // back to zero: "00:00:00", "0.00 fps" and "0.00 Mbps".
    const bool known = value.isValid();
    switch (propertyId) {
    case Name: {
        // A default name is shown as the placeholder of an empty field.
        const bool placeholder = model() && model()->flags(Name).testFlag(AbstractPropertyModel::Placeholder);
        // Filling the field from the model must not look like typing to whatever listens to its
        // change signals.
        const QSignalBlocker blocker(m_name);
        // Both texts are set each time, so nothing stale remains when the flag changes. A default
        // name "clip.mov" gives an empty field with that placeholder; an own name "Intro" gives
        // that text and no placeholder.
        m_name->setPlaceholderText(placeholder && known ? value.toString() : QString());
        m_name->setText(placeholder || !known ? QString() : value.toString());
        break;
    }
    case Format: m_format->setText(known ? value.toString() : QString()); break;
    case Resolution: m_resolution->setText(known ? value.toString() : QString()); break;
    case Duration: m_duration->setText(durationText(millisecondsOf(value))); break;
    case FrameRate: m_frameRate->setText(QString::number(value.toDouble(), 'f', 2) + QStringLiteral(" fps")); break;
    // A value of 8500 is shown as "8.50 Mbps".
    case Bitrate:
        // The model reports kilobits per second.
        m_bitrate->setText(QString::number(value.toDouble() / 1000.0, 'f', 2) + QStringLiteral(" Mbps"));
        break;
    default: break;
    }
}

void MediaClipPropertyWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    QWidget* field = editor(propertyId);
    if (!field)
        return;
    if (propertyId == Name) {
        // The placeholder flag decides how the name is shown.
        refreshValue(Name);
        // Only the name can be edited, so the enabled flag matters for no other field.
        m_name->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
    }
    // The label is looked up in the form passed here, so it must be the one that holds the field;
    // with the other form the label would not be found and would stay visible beside a hidden
    // field.
    showFormRow(propertyId == Name ? m_form : m_metaForm, field, flags.testFlag(AbstractPropertyModel::Visible));
}

void MediaClipPropertyWidget::modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel)
{
    AbstractPropertyWidget::modelChanged(oldModel, newModel);
    // With no model there is no action either, and the button is hidden below.
    QAction* remove = newModel ? newModel->action(MediaClipPropertyModel::DeleteAction) : nullptr;
    if (remove) {
        // The button takes its text, icon, enabled state and click behaviour from the action,
        // which is why none of them is set in the constructor.
        m_delete->setDefaultAction(remove);
        // Delete and Backspace work while the panel has the focus.
        addAction(remove);
    }
    m_delete->setVisible(remove != nullptr);
}
