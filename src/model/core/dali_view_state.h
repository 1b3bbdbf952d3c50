#pragma once

// A saved view state: how an editor or panel was left, so that a reopened
// project shows the same tabs, zooms and filters (see view_state_ids.h).

#include "archive/object_base.h"
#include "model/core/abstract_tab_bar_state.h"

// The open DALI interfaces. Object 7.
class DaliViewState : public AbstractTabBarState
{
public:
    ARCHIVE_TYPE_CODE(266)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<DaliViewState>(*this); }
    void load(Archive::InStream& in) override { loadTabBar(in); }
    void save(Archive::OutStream& out) const override { saveTabBar(out); }
};
