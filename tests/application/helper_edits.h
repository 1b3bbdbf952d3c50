#pragma once

// Edits made in helpers with the user's clicks and keys, for the tests that
// then leave the helper: a name typed on Project Properties' profile page,
// not committed, and an Art-Net range typed on Configure Outputs' add page,
// not added.

#include "helpers/configure_outputs/configure_outputs_helper.h"
#include "helpers/configure_outputs/create_art_net_universe_helper_page.h"
#include "helpers/configure_outputs/select_protocol_helper_page.h"
#include "helpers/configure_outputs/universe_helper_page.h"
#include "helpers/project_profile_properties_page.h"
#include "helpers/project_profile_properties_widget.h"
#include "helpers/project_properties/project_properties_helper.h"
#include "helpers/project_properties/project_properties_menu_page.h"
#include "model/output/universe.h"
#include "style/object_view_widget.h"
#include "style/universe_range_edit.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace AppTest {

// The profile page opened from the menu and `text` typed at the end of the name.
inline void typeOnProfilePage(ProjectPropertiesHelper& properties, const QString& text)
{
    QAbstractButton* card = properties.menuPage()->itemWidget(QVariant::fromValue(ProjectPropertiesMenuPage::Profile));
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton);
    ASSERT_EQ(properties.getCurrentPage(), static_cast<HelperPage*>(properties.profilePage()));
    QLineEdit* name = properties.profilePage()->widget()->nameField();
    name->setFocus(Qt::TabFocusReason);
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, text);
}

// Art-Net chosen, its add page opened and the range 1-4 typed there.
inline void typeArtNetRange(ConfigureOutputsHelper& outputs)
{
    QAbstractButton* card = outputs.protocolPage()->itemWidget(int(OutputProtocol::ArtNet));
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton);
    outputs.artNetPage()->objectView()->action(ObjectViewWidget::AddAction)->trigger();
    QCoreApplication::processEvents();
    UniverseRangeEdit* range = outputs.createArtNetPage()->rangeEdit();
    range->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(range, QStringLiteral("1-4"));
    ASSERT_EQ(outputs.createArtNetPage()->pendingAddresses().size(), 4);
}

} // namespace AppTest
