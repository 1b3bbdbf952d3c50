#include "widgets/property_texts_widget.h"

#include <QLabel>
#include <QVBoxLayout>

PropertyTextsWidget::PropertyTextsWidget(const QString& name, QWidget* parent)
    : AbstractPropertyWidget(parent)
{
    setObjectName(name);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

PropertyTextsWidget::~PropertyTextsWidget() = default;

QLabel* PropertyTextsWidget::label(unsigned propertyId) const
{
    const auto found = m_labels.find(propertyId);
    return found == m_labels.end() ? nullptr : found->second;
}

QLabel* PropertyTextsWidget::labelFor(unsigned propertyId)
{
    if (QLabel* existing = label(propertyId))
        return existing;
    // Labels are made as the model names its ids, in that order.
    auto* text = new QLabel(this);
    text->setObjectName(objectName() + QLatin1Char('.') + QString::number(propertyId));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    m_layout->addWidget(text);
    m_labels.emplace(propertyId, text);
    return text;
}

void PropertyTextsWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    labelFor(propertyId)->setText(value.isValid() ? value.toString() : QString());
}

void PropertyTextsWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    // Cleared flags come with a detached model: the label stays until the next one.
    if (flags == AbstractPropertyModel::Flags())
        return;
    labelFor(propertyId)->setVisible(flags.testFlag(AbstractPropertyModel::Visible));
}
