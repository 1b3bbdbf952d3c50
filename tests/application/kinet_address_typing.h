#pragma once

// A KiNET supply's address typed as a user types it on the KiNET page of
// Configure Outputs: the selected card opened with the page's Edit button,
// the address typed from the editor's own state as it opens (the caret
// where the program puts it), then Return.

#include "helpers/configure_outputs/kinet_outputs_page.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "programming/timeline_builder.h"
#include "style/object_view_widget.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QString>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace AppTest {

// What the field said beside it as the address stood typed, before Return
// (empty when it said nothing).
inline QString typeKinetAddressWithEdit(KinetOutputsPage& page, const QString& text)
{
    QAction* edit = page.objectView()->action(ObjectViewWidget::EditAction);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(edit->isEnabled());
    edit->trigger();
    QAbstractItemView& view = *page.objectView()->view();
    // The editor of an edit before waits for its deletion: the one shown is the new one.
    IPAddressEdit* editor = nullptr;
    for (IPAddressEdit* candidate : view.findChildren<IPAddressEdit*>(QStringLiteral("kinetAddressEditor")))
        if (candidate->isVisible())
            editor = candidate;
    if (!editor) {
        ADD_FAILURE() << "Edit opens the address of the selected card";
        return {};
    }
    QTest::keyClicks(editor, text);
    const QString saidBeside = QToolTip::isVisible() ? QToolTip::text() : QString();
    QTest::keyClick(editor, Qt::Key_Return);
    TimelineBuilder::waitUntilIdle(nullptr);
    QCoreApplication::processEvents();
    return saidBeside;
}

} // namespace AppTest
