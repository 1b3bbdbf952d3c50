#pragma once

// The counting suggestions of the home page and their fixed UUIDs.

#include <QUuid>

#include <memory>

class Suggestion;

namespace ProgramSuggestions {

const QUuid& addFixture();
const QUuid& addScene();
const QUuid& addSpace();
const QUuid& addTag();
const QUuid& scheduleEvent();
const QUuid& tagScene();

// On the current database, counted at once.
std::unique_ptr<Suggestion> makeAddFixture();
std::unique_ptr<Suggestion> makeAddScene();
std::unique_ptr<Suggestion> makeAddSpace();
std::unique_ptr<Suggestion> makeAddTag();
// tagsShown: the description names tag activations too.
std::unique_ptr<Suggestion> makeScheduleEvent(bool tagsShown);
std::unique_ptr<Suggestion> makeTagScene();

} // namespace ProgramSuggestions
