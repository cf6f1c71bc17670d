/*
 * Collects imported text by day and turns it into a new diary. A reader calls BeginEntry and then
 * AddParagraph or AddLines, which write through current_ into the entry begun last; Theme hands
 * out the ids that spans refer to. Finish joins each day's entries into one page and empties the
 * builder, so ids obtained before it no longer apply to what is read next.
 */
#include "import/DiaryBuilder.h"

#include "model/DiaryModel.h"
#include "model/ThemeColours.h"
#include "text/CaseFolding.h"

#include <algorithm>

namespace veldrin {
namespace {

constexpr char16_t kTab = u'\t';
constexpr std::u16string_view kTabAsBlanks = u"    ";

// The closing kCR counts towards the length, so 1 means no characters besides it; a paragraph of
// blanks is not empty.
bool IsEmptyParagraph(const DiaryRow& row) { return row.TextLength() == 1; }

// Theme ids of the paragraph's characters as given, from its spans (later spans win).
std::vector<int> ThemeIdsOf(std::size_t length, const std::vector<ThemeSpan>& spans) {
    std::vector<int> ids(length, 0);
    for (const ThemeSpan& span : spans) {
        // Clamps the span to the paragraph: with length 5, a span of start 3 and length 10 marks
        // units 3 and 4, and one starting past the end marks none.
        const std::size_t end = std::min(length, span.start + span.length);
        for (std::size_t i = std::min(span.start, end); i < end; ++i) ids[i] = span.theme;
    }
    return ids;
}

void TrimEmptyParagraphs(std::vector<DiaryRow>& rows) {
    while (!rows.empty() && IsEmptyParagraph(rows.back())) rows.pop_back();
    const auto firstText = std::find_if(rows.begin(), rows.end(), [](const DiaryRow& row) { return !IsEmptyParagraph(row); });
    rows.erase(rows.begin(), firstText);
}

}  // namespace

DiaryBuilder::DiaryBuilder() = default;
DiaryBuilder::~DiaryBuilder() = default;

int DiaryBuilder::Theme(std::u16string_view name) {
    const std::u16string key = CaseFold(name);
    const auto it = themes_.find(key);
    if (it != themes_.end()) return it->second.id;
    const int id = static_cast<int>(themes_.size()) + 1;
    themes_.emplace(key, NamedTheme{id, std::u16string(name)});
    return id;
}

void DiaryBuilder::BeginEntry(const DayDate& date, std::int64_t orderKey) {
    std::vector<Entry>& entries = days_[date];
    entries.push_back(Entry{orderKey, {}});
    // Points into the day's vector, which a later push_back may move; each call sets it anew, and
    // no pointer to an earlier entry is kept.
    current_ = &entries.back();
}

void DiaryBuilder::AddParagraph(std::u16string_view text, const std::vector<ThemeSpan>& spans) {
    if (current_ == nullptr) return;
    const std::vector<int> given = ThemeIdsOf(text.size(), spans);
    std::u16string kept;
    std::vector<int> ids;
    kept.reserve(text.size() + 1);
    ids.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kTab) {
            kept += kTabAsBlanks;
            // One id goes in for each unit added to kept, as both must stay equally long: a marked
            // tab gives four marked blanks.
            ids.insert(ids.end(), kTabAsBlanks.size(), given[i]);
        } else if (text[i] >= 32) {
            kept.push_back(text[i]);
            ids.push_back(given[i]);
        }
    }
    // The paragraph's end stays plain: a marked paragraph is marked up to its last character.
    kept.push_back(kCR);
    ids.push_back(0);
    current_->paragraphs.emplace_back(std::move(kept), ids);
}

void DiaryBuilder::AddLines(std::u16string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) end = text.size();
        AddParagraph(text.substr(start, end - start));
        if (end == text.size()) break;
        // CR LF is one break: in "a", CR, LF, "b" the break is found at 1 and the next line starts
        // at 3.
        start = end + (text[end] == kCR && end + 1 < text.size() && text[end + 1] == kLF ? 2 : 1);
    }
}

std::unique_ptr<DiaryModel> DiaryBuilder::Finish() {
    auto diary = std::make_unique<DiaryModel>(nullptr);
    diary->Reset(false, false);
    for (const auto& [key, theme] : themes_) {
        // Colours run from 1 to kThemeColourCount - 1 and then repeat, so theme kThemeColourCount
        // gets colour 1 again. Colour 0 is not given to a theme.
        const int colour = 1 + (theme.id - 1) % (kThemeColourCount - 1);
        diary->keyGroups[theme.id] = KeyGroup{theme.id, theme.name, colour};
    }
    for (auto& [date, entries] : days_) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.orderKey < b.orderKey; });
        DiaryPage page(date);
        for (Entry& entry : entries) {
            // Trimming comes before the separator is added, so an entry without text leaves
            // neither a row nor a doubled gap.
            TrimEmptyParagraphs(entry.paragraphs);
            if (entry.paragraphs.empty()) continue;
            if (!page.rows.empty()) page.rows.emplace_back(std::u16string(1, kCR), std::vector<int>{0});
            std::move(entry.paragraphs.begin(), entry.paragraphs.end(), std::back_inserter(page.rows));
        }
        if (!page.rows.empty()) diary->pages.push_back(std::move(page));
    }
    days_.clear();
    themes_.clear();
    current_ = nullptr;
    return diary;
}

}  // namespace veldrin
