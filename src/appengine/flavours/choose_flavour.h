#pragma once

// The choice of the running edition at start-up and the product names of
// edition numbers (also of editions this build does not define).

#include <QString>

#include <cstdint>
#include <memory>

class FlavourDefinition;

// A named edition ("brisad", "lumeri", "ostova", exact case) only in
// developer mode; otherwise, and for any other name, the maker's own.
std::unique_ptr<FlavourDefinition> chooseFlavour(bool developerMode, const QString& flavourName);

// "unknown" outside 1 to 4.
QString productNameForEdition(std::uint8_t edition);
QString productNameOf(const FlavourDefinition& flavour);
