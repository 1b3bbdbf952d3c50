/*
 * Fills a panel's grid from top to bottom: each add call takes the next free row and records the
 * widgets it made, so the order of the calls is the order on screen. The widgets are children of
 * the panel and outlive the builder; their texts are left for the panel's owner to set.
 */
#include "widgets/project/abstract_gui_features_widget_builder.h"

#include "widgets/project/feature_control.h"

#include <QGridLayout>
#include <QLabel>

AbstractGuiFeaturesWidgetBuilder::AbstractGuiFeaturesWidgetBuilder(QWidget* panel)
    : m_panel(panel)
    , m_layout(new QGridLayout(panel))
{
}

AbstractGuiFeaturesWidgetBuilder::~AbstractGuiFeaturesWidgetBuilder() = default;

int AbstractGuiFeaturesWidgetBuilder::nextRow() const
{
    // An empty grid reports one row.
    return m_layout->count() == 0 ? 0 : m_layout->rowCount();
}

void AbstractGuiFeaturesWidgetBuilder::addDescriptionLabels()
{
    for (QLabel*& label : m_descriptions) {
        label = new QLabel(m_panel);
        label->setWordWrap(true);
        m_layout->addWidget(label, nextRow(), 0, 1, ColumnCount);
    }
}

void AbstractGuiFeaturesWidgetBuilder::addCategory(std::uint8_t category)
{
    auto* title = new QLabel(m_panel);
    title->setFont(categoryFont());
    m_layout->addWidget(title, nextRow(), 0, 1, ColumnCount);
    m_categories.try_emplace(category, title);
}

void AbstractGuiFeaturesWidgetBuilder::addFeature(GuiFeature feature)
{
    // The row is read once, before anything is added: the name label already makes the grid grow,
    // so asking again would put the switch one row lower.
    const int row = nextRow();
    FeatureRow added;
    added.name = new QLabel(m_panel);
    added.name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    added.control = new FeatureControl(feature, m_panel);
    added.active = new QLabel(m_panel);
    added.active->hide();
    m_layout->addWidget(added.name, row, NameColumn);
    m_layout->addWidget(added.control, row, ControlColumn);
    m_layout->addWidget(added.active, row, ActiveColumn);
    m_features.try_emplace(feature, added);
}

void AbstractGuiFeaturesWidgetBuilder::finish()
{
    // Rows count from 0, so with five rows in use this stretches row 5, the empty one below them.
    // It has to come last, because a row added later would land under the stretched space.
    m_layout->setRowStretch(m_layout->rowCount(), 1);
    m_layout->setColumnStretch(ActiveColumn, 1);
}
