#include "widgets/property_texts_widget.h"

#include "pellin_widgets/input/whole_text_tool_tip.h"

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
    m_layout->addWidget(text);
    m_labels.emplace(propertyId, text);
    return text;
}

void PropertyTextsWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    // A long text (an author's name of thousands of characters, one word
    // that cannot wrap) never widens the panel past its width: it is cut
    // short with an ellipsis, the whole text in the tool tip.
    WholeTextToolTip::elide(*labelFor(propertyId), value.isValid() ? value.toString() : QString());
}

void PropertyTextsWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    // Cleared flags come with a detached model: the label stays until the next one.
    if (flags == AbstractPropertyModel::Flags())
        return;
    labelFor(propertyId)->setVisible(flags.testFlag(AbstractPropertyModel::Visible));
}
