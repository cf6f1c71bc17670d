// The themes palette of a merge: the other diary's themes join the target's, and its theme ids are
// mapped onto the target's.
#pragma once

#include "model/KeyGroup.h"

#include <map>
#include <vector>

namespace veldrin {

class DiaryRow;

class ThemeMapping {
public:
    // The target's id for one of the other diary's ids; 0 for an id the other diary has no theme for.
    int Map(int otherId) const;
    // True when every id stays as it is.
    bool IsIdentity() const { return identity_; }
    void RemapRow(DiaryRow& row) const;

    void Set(int otherId, int targetId);

private:
    std::map<int, int> ids_;
    bool identity_ = true;
};

// Adds the other diary's themes to target's (dense ids 0..n-1 stay dense) and says where each went. With
// a base (three-way), a theme renamed or recoloured on the other side only takes the other's form, and
// one renamed on the target's side only keeps the target's. added counts the themes added.
ThemeMapping MergeThemes(std::map<int, KeyGroup>& target, const std::map<int, KeyGroup>& other,
                         const std::map<int, KeyGroup>* base, int& added);

// The themes of base that other has dropped and target kept as they were: what a three-way merge may
// drop too, once no character of target uses them. Highest id first, so each can be deleted in turn.
std::vector<int> ThemesDroppedByOther(const std::map<int, KeyGroup>& target, const std::map<int, KeyGroup>& other,
                                      const std::map<int, KeyGroup>& base);

}  // namespace veldrin
