#pragma once

// The steps the walkthroughs are made of. Each looks its widgets up in the
// main window when it is made and watches the services and the events of
// the application until the user has done what it asks (or can no longer
// do it). Widgets are held weakly: one that goes away reads as missing.

#include <memory>

struct WalkthroughServices;
class WalkthroughStep;

namespace WalkthroughSteps {

using Step = std::unique_ptr<WalkthroughStep>;

// Opening the painter panel and its libraries; placing fixtures, scenes and spaces.
Step showPainterWidget(const WalkthroughServices& services);
Step showFixtureLibrary(const WalkthroughServices& services);
Step showSceneLibrary(const WalkthroughServices& services);
Step selectFixtureType(const WalkthroughServices& services);
Step addFixture(const WalkthroughServices& services);
Step finishFixturePainter(const WalkthroughServices& services);
Step activateScenePainter(const WalkthroughServices& services);
Step addScene(const WalkthroughServices& services);
Step activateSpacePainter(const WalkthroughServices& services);
Step addRectangularSpace(const WalkthroughServices& services);
Step finishSpacePainter(const WalkthroughServices& services);

// Patching by dragging from the plan onto the patch view.
Step dragFixture(const WalkthroughServices& services);
Step dropFixturesOnPatch(const WalkthroughServices& services);

// The Control tab and the helpers it opens.
Step raiseControlTab(const WalkthroughServices& services);
Step openConfigureTagsHelper(const WalkthroughServices& services);
Step addTagSet(const WalkthroughServices& services);
Step selectBehaviour(const WalkthroughServices& services);
Step configureTagSet(const WalkthroughServices& services);
Step openScheduleHelper(const WalkthroughServices& services);
Step addEvent(const WalkthroughServices& services);
Step openSceneTaggingHelper(const WalkthroughServices& services);
Step selectScene(const WalkthroughServices& services);
Step setSceneTags(const WalkthroughServices& services);

// The tour of the window, moved through with Back and Next.
Step highlightCanvas(const WalkthroughServices& services);
Step highlightBrowser(const WalkthroughServices& services);
Step highlightProperties(const WalkthroughServices& services);
Step highlightTools(const WalkthroughServices& services);
Step highlightSimulation(const WalkthroughServices& services);
Step highlightHome(const WalkthroughServices& services);

} // namespace WalkthroughSteps
