#pragma once

// What most property models use of the application: the undo framework that
// takes their edits, what its commands are handed, and the selection they
// show and change. The models are built before the selection and before the
// commands' hooks, so they ask for those two each time they use them. All
// outlive the models.

#include "appengine/services/late_services.h"

class UndoFramework;
class VeskoSelectionManager;

struct PropertyEditServices
{
    UndoFramework& undo;
    CommandServicesSource commands;
    LateService<VeskoSelectionManager> selection;
};

// For the composition root and the tests.
inline PropertyEditServices propertyEditServicesOf(VeskoServices& services)
{
    return {services.undoFramework(), commandServicesOf(services), later(services, &VeskoServices::selectionManager)};
}
