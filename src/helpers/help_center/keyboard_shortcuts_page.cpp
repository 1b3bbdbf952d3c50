#include "helpers/help_center/keyboard_shortcuts_page.h"

#include "helpers/helper_widget.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QLocale>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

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
    // Rows as tall as their wrapped texts: a command or its keys cut at
    // the list's edge (as at 1024 pixels wide) read as another.
    m_list->setUniformRowHeights(false);
    m_list->setWordWrap(true);
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_list->header()->setStretchLastSection(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_list, 1);
    setFocusProxy(m_list);
    m_list->viewport()->installEventFilter(this);
    retranslate();
    refresh();
}

KeyboardShortcutsPage::~KeyboardShortcutsPage() = default;

void KeyboardShortcutsPage::retranslate()
{
    m_header->setTitle(tr("Keyboard Shortcuts"));
    sayHowToReachEveryRow();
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
    fitColumns();
}

bool KeyboardShortcutsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return HelperPage::eventFilter(watched, event);
}

void KeyboardShortcutsPage::fitColumns()
{
    // The keys' column as wide as its widest keys, up to two fifths of the
    // list; the command's takes the rest. Either wraps what is wider.
    const int available = m_list->viewport()->width();
    const int margin = 2 * (m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1);
    int widest = m_list->header()->fontMetrics().horizontalAdvance(m_list->headerItem()->text(1)) + 2 * margin;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        widest = std::max(widest, m_list->fontMetrics().horizontalAdvance(m_list->topLevelItem(row)->text(1)) + margin);
    const int keys = std::max(1, std::min(widest, available * 2 / 5));
    if (m_list->header()->sectionSize(1) != keys)
        m_list->header()->resizeSection(1, keys);
    // Each row as tall as its wrapped texts at the columns' new widths.
    const int widths[2] = {std::max(1, available - keys - margin), std::max(1, keys - margin)};
    const int padding = m_list->style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, m_list) * 2 + 2;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        int height = m_list->fontMetrics().height();
        for (int column = 0; column < 2; ++column)
            height = std::max(height, m_list->fontMetrics()
                                          .boundingRect(QRect(0, 0, widths[column], 1 << 16), Qt::TextWordWrap,
                                                        item->text(column))
                                          .height());
        for (int column = 0; column < 2; ++column)
            item->setSizeHint(column, QSize(widths[column], height + padding));
    }
    m_list->doItemsLayout();
    sayHowToReachEveryRow();
}

void KeyboardShortcutsPage::sayHowToReachEveryRow()
{
    // Rows below the list's bottom are read by the keys that scroll it,
    // which the page names when the list is longer than it shows.
    const int rows = m_list->topLevelItemCount();
    const bool scrolls = rows > 0 && m_list->verticalScrollBar()->maximum() > 0;
    const QString subtitle =
        scrolls ? tr("The keys of the main window's commands, %1 in all: in the list, %2 and %3, %4 and %5 "
                     "reach every row.")
                      .arg(QLocale().toString(rows),
                           QKeySequence(Qt::Key_Up).toString(QKeySequence::NativeText),
                           QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText),
                           QKeySequence(Qt::Key_PageUp).toString(QKeySequence::NativeText),
                           QKeySequence(Qt::Key_PageDown).toString(QKeySequence::NativeText))
                : tr("The keys of the main window's commands.");
    if (m_header->subtitleLabel()->text() != subtitle)
        m_header->setSubtitle(subtitle);
    m_list->setAccessibleDescription(scrolls ? subtitle : QString());
}
