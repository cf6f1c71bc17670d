#include "spelling/SpellChecker.h"

#include <algorithm>
#include <numeric>

namespace veldrin {
namespace {

// Kept verdicts are dropped together once there are this many: a diary's vocabulary fits easily.
constexpr std::size_t kMaxKeptVerdicts = 200'000;
constexpr char16_t kSoftHyphen = u'\u00AD';

// A soft hyphen is a hint for breaking lines, not a letter: the word is looked up without it.
std::u16string WithoutSoftHyphens(std::u16string_view word) {
    std::u16string plain(word);
    std::erase(plain, kSoftHyphen);
    return plain;
}

}  // namespace

SpellChecker::SpellChecker(Dictionaries& dictionaries) : dictionaries_(dictionaries) {}

std::vector<std::string> SpellChecker::UseLanguages(const std::vector<std::string>& tags) {
    languages_ = dictionaries_.UseLanguages(tags);
    Forget();
    return languages_;
}

SpellChecker::Verdict SpellChecker::Known(std::u16string_view word) const {
    if (ignored_.find(word) != ignored_.end()) return Verdict::Right;
    const auto kept = verdicts_.find(word);
    if (kept == verdicts_.end()) return Verdict::Unknown;
    return kept->second ? Verdict::Right : Verdict::Wrong;
}

bool SpellChecker::Ask(std::u16string_view word) {
    if (verdicts_.size() >= kMaxKeptVerdicts) verdicts_.clear();
    const bool right = dictionaries_.Accepts(word);
    verdicts_.emplace(word, right);
    return right;
}

SpellChecker::Verdict SpellChecker::Check(std::u16string_view word, bool dotFollows, bool mayAsk) {
    std::u16string plain;
    if (word.find(kSoftHyphen) != std::u16string_view::npos) {
        plain = WithoutSoftHyphens(word);
        word = plain;
    }
    Verdict verdict = Known(word);
    if (verdict == Verdict::Unknown && mayAsk) verdict = Ask(word) ? Verdict::Right : Verdict::Wrong;
    if (verdict != Verdict::Wrong || !dotFollows) return verdict;
    const std::u16string abbreviation = std::u16string(word) + u'.';
    const Verdict withDot = Known(abbreviation);
    if (withDot != Verdict::Unknown || !mayAsk) return withDot;
    return Ask(abbreviation) ? Verdict::Right : Verdict::Wrong;
}

// Each language's own order is kept: its dictionary ranks its words best. The language whose first
// suggestion comes closest to the word is the one the word was meant in, and goes first.
std::vector<std::u16string> SpellChecker::Suggestions(std::u16string_view word) {
    const std::u16string plain = WithoutSoftHyphens(word);
    std::vector<std::vector<std::u16string>> lists = dictionaries_.Suggest(plain);
    std::vector<std::pair<int, std::size_t>> order;  // closeness of the first suggestion, language
    for (std::size_t language = 0; language < lists.size(); ++language)
        if (!lists[language].empty()) order.emplace_back(EditDistance(plain, lists[language].front()), language);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::u16string> best;
    for (const auto& [closeness, language] : order) {
        for (std::u16string& text : lists[language]) {
            if (best.size() == kSuggestionCount) return best;
            if (text.empty() || text == plain || std::find(best.begin(), best.end(), text) != best.end()) continue;
            best.push_back(std::move(text));
        }
    }
    return best;
}

void SpellChecker::Ignore(std::u16string_view word) {
    ignored_.insert(WithoutSoftHyphens(word));
    ++generation_;
}

bool SpellChecker::AddToDictionary(std::u16string_view word) {
    const bool kept = dictionaries_.AddToPersonalList(WithoutSoftHyphens(word));
    // The list accepts other forms of the word too (capitalised at a sentence's start).
    Forget();
    return kept;
}

void SpellChecker::Forget() {
    verdicts_.clear();
    ++generation_;
}

int EditDistance(std::u16string_view a, std::u16string_view b) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    // Three rows of the optimal-string-alignment table: two back for a swap, one back, and this one.
    std::vector<int> before(m + 1);
    std::vector<int> previous(m + 1);
    std::vector<int> current(m + 1);
    std::iota(previous.begin(), previous.end(), 0);
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) current[j] = std::min(current[j], before[j - 2] + 1);
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[m];
}

}  // namespace veldrin
