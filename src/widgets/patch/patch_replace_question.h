#pragma once

// The question a patch asks before it unpatches fixtures patched where it
// lands: the fixtures it would unpatch, by number and name, and the user's
// choice to replace them or to leave the patch as it is. The fixtures being
// patched themselves (a block moved onto its own channels) never count.

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <vector>

class DialogService;
class PatchRecordContainer;
class QWidget;

class PatchReplaceQuestion
{
    Q_DECLARE_TR_FUNCTIONS(PatchReplaceQuestion)

public:
    // The longest list of names the question spells out; the rest are counted.
    static constexpr std::size_t NamedFixtures = 6;

    // The fixtures of `replaced` that `patched` does not patch again, in id
    // order, each once.
    static std::vector<std::uint32_t> displacedFixtures(const PatchRecordContainer& replaced,
                                                        const PatchRecordContainer& patched);
    static QString title();
    static QString text(const std::vector<std::uint32_t>& fixtures);
    // Whether the user chose to replace the fixtures' patch.
    static bool ask(DialogService& dialogs, QWidget* parent, const std::vector<std::uint32_t>& fixtures);
};
