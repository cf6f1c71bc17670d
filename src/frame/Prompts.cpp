/*
 * Picks the notice for a diary's version and gives several merge prompts default answers that
 * decline or show nothing.
 */
#include "frame/Prompts.h"

#include "text/StringIds.h"

namespace veldrin {

void ShowVersionNotice(Prompts& prompts, int version) {
    // Version 0 takes the first branch and 2 the second; 1 matches neither.
    if (version <= 0) prompts.ShowInformation(strings::kOlderVersionNotice);
    else if (version >= 2) prompts.ShowInformation(strings::kNewerVersionNotice);
}

bool Prompts::AskMergeConflictCopy(const std::u16string&, const std::u16string&) { return false; }

std::optional<std::u16string> Prompts::AskMergePath(const std::u16string&) { return std::nullopt; }

void Prompts::ShowInformationText(const std::u16string&) {}

void Prompts::ShowBothVersions(const std::vector<DayDate>&, std::function<void(const DayDate&)>) {}

}  // namespace veldrin
