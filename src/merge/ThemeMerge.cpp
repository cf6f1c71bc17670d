#include "merge/ThemeMerge.h"

#include "model/DiaryRow.h"

#include <algorithm>

namespace veldrin {
namespace {

using Themes = std::map<int, KeyGroup>;

bool HasName(const Themes& themes, const std::u16string& name) {
    return std::any_of(themes.begin(), themes.end(), [&](const auto& entry) { return entry.second.name == name; });
}

// The target's theme of that name: the one with the preferred id when there are several.
const KeyGroup* FindByName(const Themes& themes, const std::u16string& name, int preferredId) {
    const auto preferred = themes.find(preferredId);
    if (preferred != themes.end() && preferred->second.name == name) return &preferred->second;
    for (const auto& [id, theme] : themes)
        if (theme.name == name) return &theme;
    return nullptr;
}

const KeyGroup* Find(const Themes& themes, int id) {
    const auto it = themes.find(id);
    return it == themes.end() ? nullptr : &it->second;
}

// The target's theme that this one of the other diary is, after any change a base explains; null when
// it is a theme the target does not have.
KeyGroup* Counterpart(Themes& target, const KeyGroup& theirs, const Themes* base) {
    if (theirs.id == 0) return &target.at(0);  // the plain theme, whatever each diary's language calls it
    if (const KeyGroup* same = FindByName(target, theirs.name, theirs.id)) {
        KeyGroup& ours = target.at(same->id);
        // A colour changed on their side only.
        const KeyGroup* before = base ? Find(*base, ours.id) : nullptr;
        if (before && before->name == ours.name && before->colour == ours.colour) ours.colour = theirs.colour;
        return &ours;
    }
    if (base == nullptr) return nullptr;
    const KeyGroup* before = Find(*base, theirs.id);
    const auto ours = target.find(theirs.id);
    if (before == nullptr || ours == target.end()) return nullptr;
    // Renamed on our side only (a name that no theme had before, not a theme moved down by a deletion).
    if (before->name == theirs.name && !HasName(*base, ours->second.name)) return &ours->second;
    // Renamed on their side only.
    if (before->name == ours->second.name && before->colour == ours->second.colour && !HasName(*base, theirs.name)) {
        ours->second.name = theirs.name;
        ours->second.colour = theirs.colour;
        return &ours->second;
    }
    return nullptr;
}

}  // namespace

int ThemeMapping::Map(int otherId) const {
    const auto it = ids_.find(otherId);
    return it == ids_.end() ? 0 : it->second;
}

void ThemeMapping::Set(int otherId, int targetId) {
    ids_[otherId] = targetId;
    if (otherId != targetId) identity_ = false;
}

void ThemeMapping::RemapRow(DiaryRow& row) const {
    if (!identity_) row.RemapKeyIds([this](int id) { return Map(id); });
}

ThemeMapping MergeThemes(Themes& target, const Themes& other, const Themes* base, int& added) {
    ThemeMapping mapping;
    added = 0;
    for (const auto& [id, theirs] : other) {
        if (const KeyGroup* ours = Counterpart(target, theirs, base)) {
            mapping.Set(id, ours->id);
            continue;
        }
        const int newId = static_cast<int>(target.size());
        target.emplace(newId, KeyGroup{newId, theirs.name, theirs.colour});
        mapping.Set(id, newId);
        ++added;
    }
    return mapping;
}

std::vector<int> ThemesDroppedByOther(const Themes& target, const Themes& other, const Themes& base) {
    std::vector<int> dropped;
    for (const auto& [id, before] : base) {
        if (id == 0 || HasName(other, before.name)) continue;
        const KeyGroup* ours = Find(target, id);
        if (ours && ours->name == before.name && ours->colour == before.colour) dropped.push_back(id);
    }
    std::reverse(dropped.begin(), dropped.end());
    return dropped;
}

}  // namespace veldrin
