#include "widgets/device_name_property_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

DeviceNamePropertyWidget::DeviceNamePropertyWidget(AbstractPropertyModel* model, QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
{
    setObjectName(QStringLiteral("deviceNameProperties"));
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("deviceName"));
    m_label->setBuddy(m_name);
    connect(m_name, &QLineEdit::editingFinished, this, &DeviceNamePropertyWidget::writeName);

    auto* grid = new QGridLayout();
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->setColumnStretch(1, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    retranslate();
    setModel(model);
}

DeviceNamePropertyWidget::~DeviceNamePropertyWidget()
{
    // The field losing its focus while the view goes finishes no edit.
    disconnect(m_name, nullptr, this, nullptr);
}

void DeviceNamePropertyWidget::retranslate()
{
    m_label->setText(tr("Name"));
}

void DeviceNamePropertyWidget::writeName()
{
    // An untouched field is no edit: with mixed names it is empty, and
    // writing it would give every selected device the same empty name.
    if (m_name->isModified())
        setValue(NameProperty, m_name->text());
    m_name->setModified(false);
    // The stored name again, also when the model refused or changed it.
    refreshValue(NameProperty);
}

void DeviceNamePropertyWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    if (propertyId != NameProperty)
        return;
    const bool placeholder = model() && model()->flags(NameProperty).testFlag(AbstractPropertyModel::Placeholder);
    const QSignalBlocker blocker(m_name);
    if (placeholder) {
        m_name->clear();
        m_name->setPlaceholderText(value.toString());
    } else {
        m_name->setText(value.toString());
        m_name->setPlaceholderText(QString());
    }
    m_name->setModified(false);
}

void DeviceNamePropertyWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    // The placeholder follows the mixed flag, which may change on its own.
    if (propertyId != NameProperty)
        return;
    refreshValue(NameProperty);
    m_name->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
}
