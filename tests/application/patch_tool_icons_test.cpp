// The tool buttons of the patch page on a DALI universe, in the running
// program: Discover and Highlight stand side by side, so their icons must be
// told apart at a glance, in every state a user sees them in (Highlight off
// and on, Discover enabled and disabled) and in both built-in themes. Two
// icons are told apart when most of what either draws is not drawn by the
// other: a shared frame with a small mark of its own each is not enough.

#include "application/dali_discovery_project.h"
#include "widgets/patch_widget.h"
#include "widgets/selection_context_widget.h"

#include "appengine/services/vesko_selection_manager.h"
#include "style/vesko_tab_widget.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace PatchToolIconsTestFile {

// The share of the pixels either image inks (alpha over a quarter) that only
// one of them inks.
double unsharedInk(const QImage& a, const QImage& b)
{
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32).scaled(first.size());
    int either = 0;
    int one = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            const bool inFirst = qAlpha(first.pixel(x, y)) > 64;
            const bool inSecond = qAlpha(second.pixel(x, y)) > 64;
            either += inFirst || inSecond ? 1 : 0;
            one += inFirst != inSecond ? 1 : 0;
        }
    return either == 0 ? 0.0 : double(one) / either;
}

QImage drawn(const QIcon& icon, const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return icon.pixmap(size, mode, state).toImage();
}

QImage drawnFile(const QString& file, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// More than half of the ink is each icon's own.
constexpr double Apart = 0.5;

class PatchToolIcons : public AppTest::DaliDiscoveryProject
{
protected:
    bool showsWindow() const override { return true; }
};

TEST_F(PatchToolIcons, DiscoverAndHighlightOnTheDaliPatchPageLookApartInEveryState)
{
    PatchWidget& page = *engine->gui().selectionContext()->pages().patch;
    engine->gui().selectionContext()->tabWidget()->setCurrentWidget(&page);
    engine->services().selectionManager().selectUniverse(std::uint32_t(universe), SelectionManager::ClearAndSelect);
    QCoreApplication::processEvents();
    auto* bar = page.findChild<QToolBar*>(QStringLiteral("patchRightToolBar"));
    ASSERT_NE(bar, nullptr);
    QAction* discover = page.discoverAction();
    ASSERT_TRUE(discover->isVisible()) << "a DALI universe offers Discover";
    QToolButton* discoverButton = qobject_cast<QToolButton*>(bar->widgetForAction(discover));
    QToolButton* highlightButton = nullptr;
    for (QAction* action : bar->actions())
        if (action->text() == QStringLiteral("Highlight"))
            highlightButton = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    ASSERT_NE(discoverButton, nullptr);
    ASSERT_NE(highlightButton, nullptr) << "Highlight stands beside it";
    const QSize size = discoverButton->iconSize();
    ASSERT_GE(size.width(), 16);

    const QIcon discoverIcon = discoverButton->icon();
    const QIcon highlightIcon = highlightButton->icon();
    for (const QIcon::Mode discoverMode : {QIcon::Normal, QIcon::Disabled})
        for (const QIcon::State highlightState : {QIcon::Off, QIcon::On}) {
            const double apart = unsharedInk(drawn(discoverIcon, size, discoverMode, QIcon::Off),
                                             drawn(highlightIcon, size, QIcon::Normal, highlightState));
            EXPECT_GT(apart, Apart) << "Discover " << (discoverMode == QIcon::Normal ? "enabled" : "disabled")
                                    << ", Highlight " << (highlightState == QIcon::On ? "on" : "off");
        }

    // The files of both themes and the shared states, drawn larger.
    const QStringList discoverFiles = {QStringLiteral(":/dark/icons/discover_fixtures.svg"),
                                       QStringLiteral(":/light/icons/discover_fixtures.svg"),
                                       QStringLiteral(":/icons/discover_fixtures_disabled.svg")};
    const QStringList highlightFiles = {QStringLiteral(":/dark/icons/highlight_fixtures.svg"),
                                        QStringLiteral(":/light/icons/highlight_fixtures.svg"),
                                        QStringLiteral(":/icons/highlight_fixtures_active.svg")};
    for (const QString& first : discoverFiles)
        for (const QString& second : highlightFiles) {
            const QImage a = drawnFile(first, 48);
            const QImage b = drawnFile(second, 48);
            EXPECT_GT(unsharedInk(a, b), Apart) << first.toStdString() << " and " << second.toStdString();
        }
}

} // namespace PatchToolIconsTestFile
