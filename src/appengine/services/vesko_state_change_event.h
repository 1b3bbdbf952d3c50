#pragma once

// The events of the user-interface mode machine. Each mode event is one
// instantiation of VeskoStateChangeEvent, told apart by the address of its
// name constant (the characters are never read). Its type number is
// registered with Qt the first time it is asked for, once per process, so
// numbers depend on the order of first use and are never stored or compared
// with constants.

#include <QEvent>

inline constexpr char OpenProjectName[] = "OpenProject";
inline constexpr char CloseProjectName[] = "CloseProject";
inline constexpr char ExitPainterName[] = "ExitPainter";
inline constexpr char ExitCurrentModeName[] = "ExitCurrentMode";
inline constexpr char SwitchContextName[] = "SwitchContext";
inline constexpr char ResetSpacePainterName[] = "ResetSpacePainter";
inline constexpr char StartMovingFixturesName[] = "StartMovingFixtures";
inline constexpr char FinishMovingFixturesName[] = "FinishMovingFixtures";
inline constexpr char StartMovingScenesName[] = "StartMovingScenes";
inline constexpr char FinishMovingScenesName[] = "FinishMovingScenes";
inline constexpr char StartMovingStationsName[] = "StartMovingStations";
inline constexpr char FinishMovingStationsName[] = "FinishMovingStations";
inline constexpr char ActivateFixturePainterName[] = "ActivateFixturePainter";
inline constexpr char DeactivateFixturePainterName[] = "DeactivateFixturePainter";
inline constexpr char ActivateFixtureArrayPainterName[] = "ActivateFixtureArrayPainter";
inline constexpr char CompleteArrayPaintingName[] = "CompleteArrayPainting";
inline constexpr char ActivateRectangleFixtureArrayPainterName[] = "ActivateRectangleFixtureArrayPainter";
inline constexpr char ActivateCircleFixtureArrayPainterName[] = "ActivateCircleFixtureArrayPainter";
inline constexpr char EndingFixtureArrayPainterName[] = "EndingFixtureArrayPainter";
inline constexpr char CommitAndCompleteFixtureArrayPainterName[] = "CommitAndCompleteFixtureArrayPainter";
inline constexpr char ActivateScenePainterName[] = "ActivateScenePainter";
inline constexpr char DeactivateScenePainterName[] = "DeactivateScenePainter";
inline constexpr char ActivateStationPainterName[] = "ActivateStationPainter";
inline constexpr char DeactivateStationPainterName[] = "DeactivateStationPainter";
inline constexpr char ActivateSpacePainterName[] = "ActivateSpacePainter";
inline constexpr char DeactivateSpacePainterName[] = "DeactivateSpacePainter";
inline constexpr char ActivateRectangleSpacePainterName[] = "ActivateRectangleSpacePainter";
inline constexpr char ActivateFreeformSpacePainterName[] = "ActivateFreeformSpacePainter";
inline constexpr char ActivateSpaceEditorName[] = "ActivateSpaceEditor";
inline constexpr char DeactivateSpaceEditorName[] = "DeactivateSpaceEditor";
inline constexpr char ActivateSceneEditorName[] = "ActivateSceneEditor";
inline constexpr char DeactivateSceneEditorName[] = "DeactivateSceneEditor";
inline constexpr char ActivateTimelineElementPainterName[] = "ActivateTimelineElementPainter";
inline constexpr char DeactivateTimelineElementPainterName[] = "DeactivateTimelineElementPainter";
inline constexpr char ActivateFixtureSamplerEditorName[] = "ActivateFixtureSamplerEditor";
inline constexpr char DeactivateFixtureSamplerEditorName[] = "DeactivateFixtureSamplerEditor";
inline constexpr char ActivateFixtureOrderEditorName[] = "ActivateFixtureOrderEditor";
inline constexpr char DeactivateFixtureOrderEditorName[] = "DeactivateFixtureOrderEditor";
inline constexpr char ActivateProjectSimulationName[] = "ActivateProjectSimulation";
inline constexpr char DeactivateProjectSimulationName[] = "DeactivateProjectSimulation";

template <const char* Name>
class VeskoStateChangeEvent : public QEvent
{
public:
    // Registered on first use; the same number for the life of the process.
    static QEvent::Type type()
    {
        static const auto eventType = static_cast<QEvent::Type>(QEvent::registerEventType());
        return eventType;
    }

protected:
    VeskoStateChangeEvent() : QEvent(type()) {}
};
