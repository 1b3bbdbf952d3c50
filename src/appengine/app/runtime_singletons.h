#pragma once

// The objects the application looks up by a fixed place and never creates
// itself: the two run-time objects of array 37 (interaction properties, the
// project's cloud connection) and the four integration settings among the
// project singletons of array 0. Whichever is missing is added with its
// defaults, in the caller's edit transaction, each time a database is
// prepared (new or opened); a complete database is left untouched.

#include "archive/archive_error.h"

class FlavourDefinition;

void ensureRuntimeSingletons(Archive::DatabaseId databaseId);

// The project's feature switches, created with the edition's defaults when
// the database has none (before the default objects would add blank ones).
void ensureEditionFeatures(Archive::DatabaseId databaseId, const FlavourDefinition& flavour);
