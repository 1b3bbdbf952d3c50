#include "widgets/device_name_widget.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

constexpr unsigned NameProperty = 0;

} // namespace

DeviceNameWidget::DeviceNameWidget(QWidget* parent)
    : AbstractPropertyWidget(parent)
{
    setObjectName(QStringLiteral("deviceNameProperties"));
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("deviceName"));
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        // An unchanged field is no edit: the model refuses it.
        if (m_name->isModified())
            setValue(NameProperty, m_name->text());
        m_name->setModified(false);
        refreshValue(NameProperty);
    });
    form->addRow(tr("Name"), m_name);
}

DeviceNameWidget::~DeviceNameWidget() = default;

void DeviceNameWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    if (propertyId != NameProperty)
        return;
    const bool placeholder = model() && model()->flags(NameProperty).testFlag(AbstractPropertyModel::Placeholder);
    const QSignalBlocker blocker(m_name);
    m_name->setPlaceholderText(placeholder && value.isValid() ? value.toString() : QString());
    m_name->setText(placeholder || !value.isValid() ? QString() : value.toString());
    m_name->setModified(false);
}

void DeviceNameWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    if (propertyId != NameProperty)
        return;
    refreshValue(NameProperty);
    m_name->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
}
