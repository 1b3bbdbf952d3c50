#pragma once

// A saved view state: how an editor or panel was left, so that a reopened
// project shows the same tabs, zooms and filters (see view_state_ids.h).

#include "archive/object_base.h"
#include "model/core/browser_model_path.h"

#include <set>
#include <utility>

// Browser paths ordered by their keys as 64-bit values in memory order, key
// by key; a path that is a prefix of another sorts first.
struct BrowserModelPathLess
{
    bool operator()(const BrowserModelPath& a, const BrowserModelPath& b) const;
};

// The browser tree: its expanded paths and zoom. Object 1.
class BrowserState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(260)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<BrowserState>(*this); }

    using PathSet = std::set<BrowserModelPath, BrowserModelPathLess>;

    const PathSet& getExpandedPaths() const { return m_expandedPaths; }
    void setExpandedPaths(PathSet paths) { m_expandedPaths = std::move(paths); }
    double getZoomFactor() const { return m_zoomFactor; }
    double getSecondZoomFactor() const { return m_secondZoomFactor; }
    void setZoomFactors(double zoomFactor, double secondZoomFactor);
    bool getOptionFlag() const { return m_optionFlag; }
    void setOptionFlag(bool flag) { m_optionFlag = flag; }

    // The paths as a set of records framed by tag 269; double zoom (from
    // archive version 525); double second zoom (from 753; data of 525 to 752
    // takes the first zoom); bool flag (from 760).
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    PathSet m_expandedPaths;
    double m_zoomFactor = 1.0;
    double m_secondZoomFactor = 4.0;
    bool m_optionFlag = true;
};
