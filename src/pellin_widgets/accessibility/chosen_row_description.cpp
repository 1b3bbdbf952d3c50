#include "pellin_widgets/accessibility/chosen_row_description.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QEvent>

void ChosenRowDescription::follow(QComboBox& box)
{
    if (!box.findChild<ChosenRowDescription*>(QString(), Qt::FindDirectChildrenOnly))
        new ChosenRowDescription(box);
}

ChosenRowDescription::ChosenRowDescription(QComboBox& box)
    : QObject(&box)
    , m_box(box)
{
    connect(&box, &QComboBox::currentIndexChanged, this, [this] { update(); });
    box.installEventFilter(this);
    update();
}

bool ChosenRowDescription::eventFilter(QObject* watched, QEvent* event)
{
    // The rows' names are read in the language of the moment; and a box
    // shown anew or repainted may show another row without having told it
    // (its signals blocked while it takes its model's value).
    const QEvent::Type type = event->type();
    if (watched == &m_box && (type == QEvent::LanguageChange || type == QEvent::Show || type == QEvent::Paint))
        update();
    return false;
}

void ChosenRowDescription::watch(QAbstractItemModel* model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (!model)
        return;
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { update(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { update(); });
}

void ChosenRowDescription::update()
{
    watch(m_box.model());
    // Only a description this gave is replaced.
    if (m_box.accessibleDescription() != m_given)
        return;
    QString name;
    if (m_box.currentText().isEmpty() && m_model && m_box.currentIndex() >= 0)
        name = m_model->index(m_box.currentIndex(), m_box.modelColumn(), m_box.rootModelIndex())
                   .data(Qt::AccessibleTextRole)
                   .toString();
    m_given = name;
    if (m_box.accessibleDescription() != name)
        m_box.setAccessibleDescription(name);
}
