#include "helpers/help_center/keyboard_shortcuts_page.h"

#include "style/vesko_header_label.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

KeyboardShortcutsPage::KeyboardShortcutsPage(HelperWidget& helper, HelpCenterServices::ShortcutSource shortcuts)
    : HelperPage(helper)
    , m_shortcuts(std::move(shortcuts))
    , m_header(new VeskoHeaderLabel(this))
    , m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("keyboardShortcutsPage"));
    m_list->setObjectName(QStringLiteral("keyboardShortcutList"));
    m_list->setColumnCount(2);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_list, 1);
    setFocusProxy(m_list);
    retranslate();
    refresh();
}

KeyboardShortcutsPage::~KeyboardShortcutsPage() = default;

void KeyboardShortcutsPage::retranslate()
{
    m_header->setTitle(tr("Keyboard Shortcuts"));
    m_header->setSubtitle(tr("The keys of the main window's commands."));
    m_list->setHeaderLabels({tr("Command"), tr("Keys")});
    // The list is the page: a reader hears it by the page's title.
    m_list->setAccessibleName(tr("Keyboard shortcuts"));
}

void KeyboardShortcutsPage::refresh()
{
    m_list->clear();
    if (!m_shortcuts)
        return;
    for (const auto& [command, keys] : m_shortcuts())
        m_list->addTopLevelItem(new QTreeWidgetItem(QStringList{command, keys}));
}
