// The settings store as every application test process starts with it: the
// interface's tour counted as seen, so that it does not cover the window at
// the first project a test opens, and no online fixture library asked over
// the network as a program starts. A test that empties the whole store puts
// this back, or the tour starts in whichever test of the process comes next.
#pragma once

namespace AppTest {

void storeStartingSettings();

} // namespace AppTest
