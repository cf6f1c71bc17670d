/*
 * Chooses the version notice: 0 and less count as older, 2 and more as newer, and 1 passes both
 * tests silently.
 */
#include "frame/Prompts.h"

#include "text/StringIds.h"

namespace veldrin {

void ShowVersionNotice(Prompts& prompts, int version) {
    if (version <= 0) prompts.ShowInformation(strings::kOlderVersionNotice);
    else if (version >= 2) prompts.ShowInformation(strings::kNewerVersionNotice);
}

}  // namespace veldrin
