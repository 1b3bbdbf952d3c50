#include "helpers/configure_node_checklist_page.h"

#include "helpers/helper_widget.h"
#include "node_network/node_configuration_checklist.h"
#include "node_network/node_watcher.h"
#include "style/card_button.h"
#include "style/icons.h"
#include "style/vesko_header_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr std::uint32_t Tasks[] = {NodeConfigurationChecklist::SecurityInitialisation,
                                   NodeConfigurationChecklist::NetworkSettings, NodeConfigurationChecklist::Firmware};

} // namespace

ConfigureNodeChecklistPage::ConfigureNodeChecklistPage(HelperWidget& helper, NodeConfigurationChecklist& checklist,
                                                       NodeWatcher& watcher)
    : HelperPage(helper),
      m_checklist(checklist),
      m_watcher(watcher),
      m_header(new VeskoHeaderLabel(this)),
      m_offline(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        auto* button = new CardButton(this);
        button->setObjectName(QStringLiteral("task%1").arg(Tasks[i]));
        button->card.flags |= CardStyle::HasIcon;
        const std::uint32_t task = Tasks[i];
        connect(button, &CardButton::clicked, this, [this, task] { onClicked(task); });
        layout->addWidget(button);
        m_buttons[i] = button;
    }
    m_offline->setAlignment(Qt::AlignCenter);
    QFont font = m_offline->font();
    font.setPointSize(15);
    m_offline->setFont(font);
    m_offline->setForegroundRole(QPalette::PlaceholderText);
    m_offline->hide();
    layout->addWidget(m_offline);
    layout->addStretch(1);
    connect(&m_checklist, &NodeConfigurationChecklist::stateChanged, this, &ConfigureNodeChecklistPage::updateTasks);
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, &ConfigureNodeChecklistPage::updateTexts);
    styleChanged();
    retranslate();
}

CardButton* ConfigureNodeChecklistPage::taskButton(std::uint32_t task) const
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (Tasks[i] == task)
            return m_buttons[i];
    return nullptr;
}

bool ConfigureNodeChecklistPage::isComplete() const
{
    return m_checklist.isComplete();
}

void ConfigureNodeChecklistPage::styleChanged()
{
    m_openIcon = Icons::loadIcon(QStringLiteral("checkmark"));
    m_doneIcon = Icons::loadIcon(QStringLiteral("checkmark_active"));
    updateTasks();
}

void ConfigureNodeChecklistPage::retranslate()
{
    updateTexts();
}

void ConfigureNodeChecklistPage::onClicked(std::uint32_t task)
{
    // Only the next task runs, and only on a controller this computer reaches
    // directly: the task pages talk to it over the local network.
    if (m_watcher.isDirectlyConnected() && task == m_checklist.currentItem())
        emit activated();
}

void ConfigureNodeChecklistPage::updateTasks()
{
    const bool direct = m_watcher.isDirectlyConnected();
    const std::uint32_t next = m_checklist.currentItem();
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        CardButton* button = m_buttons[i];
        const std::uint32_t task = Tasks[i];
        const bool open = m_checklist.remaining() & task;
        button->setVisible(m_checklist.required() & task);
        button->setIcon(open ? m_openIcon : m_doneIcon);
        button->card.icon = button->icon();
        // The arrow marks the card to press, as on the find button.
        if (direct && task == next)
            button->card.flags |= CardStyle::HasDisclosureArrow;
        else
            button->card.flags &= ~int(CardStyle::HasDisclosureArrow);
    }
    m_offline->setVisible(!direct && !m_watcher.nodeKey().isNull());
    updateTexts();
    emit validityChanged();
}

void ConfigureNodeChecklistPage::updateTexts()
{
    const QString name = m_watcher.displayName();
    const QString product = QStringLiteral("Kivorra");
    m_header->setTitle(tr("%1 needs configuring").arg(name));
    m_header->setSubtitle(tr("The following tasks need to be completed."));
    const QString openTexts[] = {tr("The security needs initialising."), tr("The network settings need configuring."),
                                 tr("The firmware needs updating.")};
    const QString doneTexts[] = {tr("The security has been initialised."),
                                 tr("The network settings have been configured."), tr("The firmware has been updated.")};
    const QString descriptions[] = {
        tr("The security settings on %1 need to be initialised before it can be used.").arg(name),
        tr("%1 is not on the same network as %2.").arg(name, product),
        tr("%1 is not running the same firmware version as %2.").arg(name, product)};
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        CardButton* button = m_buttons[i];
        const bool open = m_checklist.remaining() & Tasks[i];
        button->setText(open ? openTexts[i] : doneTexts[i]);
        button->card.subtitle = open ? descriptions[i] : QString();
        if (open)
            button->card.flags |= CardStyle::HasSubtitle;
        else
            button->card.flags &= ~int(CardStyle::HasSubtitle);
        button->updateGeometry();
        button->update();
    }
    m_offline->setText(tr("%1 is offline.").arg(name));
}
