#include "widgets/media_clip_property_widget.h"

#include "widgets/form_row.h"
#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Property ids of the media clip model.
enum : unsigned {
    Name = 0,
    Format = 1,
    Resolution = 2,
    Duration = 3,
    FrameRate = 4,
    Bitrate = 5,
};

} // namespace

MediaClipPropertyWidget::MediaClipPropertyWidget(QWidget* parent)
    : AbstractPropertyWidget(parent)
{
    setObjectName(QStringLiteral("mediaClipProperties"));
    m_form = new QFormLayout(this);
    m_form->setContentsMargins(0, 0, 0, 0);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("mediaClipName"));
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        // An unchanged field is no edit: the model refuses it.
        setValue(Name, m_name->text());
        refreshValue(Name);
        refreshFlags(Name);
    });
    m_form->addRow(tr("Name"), m_name);
    m_format = makeField("mediaClipFormat");
    m_form->addRow(tr("Format"), m_format);
    m_resolution = makeField("mediaClipResolution");
    m_form->addRow(tr("Resolution"), m_resolution);
    m_duration = makeField("mediaClipDuration");
    m_form->addRow(tr("Duration"), m_duration);
    m_frameRate = makeField("mediaClipFrameRate");
    m_form->addRow(tr("Frame rate"), m_frameRate);
    m_bitrate = makeField("mediaClipBitrate");
    m_form->addRow(tr("Bit rate"), m_bitrate);
    m_delete = new QToolButton(this);
    m_delete->setObjectName(QStringLiteral("mediaClipDelete"));
    m_delete->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_form->addRow(QString(), m_delete);
}

MediaClipPropertyWidget::~MediaClipPropertyWidget() = default;

QLabel* MediaClipPropertyWidget::makeField(const char* name)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString MediaClipPropertyWidget::durationText(std::chrono::milliseconds duration)
{
    const long long total = duration.count() < 0 ? 0 : duration.count();
    const long long minutes = total / 60000;
    const long long seconds = (total / 1000) % 60;
    const long long millis = total % 1000;
    return QStringLiteral("%1:%2.%3")
        .arg(minutes)
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(millis, 3, 10, QLatin1Char('0'));
}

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
    const bool known = value.isValid();
    switch (propertyId) {
    case Name: {
        // A default name is shown as the placeholder of an empty field.
        const bool placeholder = model() && model()->flags(Name).testFlag(AbstractPropertyModel::Placeholder);
        const QSignalBlocker blocker(m_name);
        m_name->setPlaceholderText(placeholder && known ? value.toString() : QString());
        m_name->setText(placeholder || !known ? QString() : value.toString());
        break;
    }
    case Format: m_format->setText(known ? value.toString() : QString()); break;
    case Resolution: m_resolution->setText(known ? value.toString() : QString()); break;
    case Duration:
        m_duration->setText(known ? durationText(value.value<std::chrono::milliseconds>()) : QString());
        break;
    case FrameRate: m_frameRate->setText(known ? tr("%1 fps").arg(value.toDouble(), 0, 'f', 2) : QString()); break;
    case Bitrate: m_bitrate->setText(known ? tr("%1 kbit/s").arg(value.toDouble(), 0, 'f', 0) : QString()); break;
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
        m_name->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
    }
    showFormRow(m_form, field, flags.testFlag(AbstractPropertyModel::Visible));
}

void MediaClipPropertyWidget::modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel)
{
    AbstractPropertyWidget::modelChanged(oldModel, newModel);
    QAction* remove = newModel ? newModel->action(0) : nullptr;
    if (remove) {
        m_delete->setDefaultAction(remove);
        // Delete and Backspace work while the panel has the focus.
        addAction(remove);
    }
    m_delete->setVisible(remove != nullptr);
}
