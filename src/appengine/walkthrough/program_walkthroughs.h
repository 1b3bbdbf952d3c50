#pragma once

// The eight walkthroughs the program offers, in the order they are listed,
// and their fixed UUIDs (kept in settings and named by the suggestions).

#include <QUuid>

struct WalkthroughServices;
class WalkthroughLibrary;

namespace ProgramWalkthroughs {

const QUuid& addFixture();
const QUuid& addScene();
const QUuid& addSpace();
const QUuid& addTag();
const QUuid& guiTour();
const QUuid& patchFixture();
const QUuid& scheduleEvent();
const QUuid& tagScene();

// The services must outlive the library.
void addAll(WalkthroughLibrary& library, const WalkthroughServices& services);

} // namespace ProgramWalkthroughs
