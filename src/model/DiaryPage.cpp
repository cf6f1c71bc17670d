#include "model/DiaryPage.h"

namespace veldrin {

DiaryPage DiaryPage::WithEmptyParagraph(const DayDate& day) {
    DiaryPage page(day);
    page.rows.emplace_back().SetEmptyParagraph();
    return page;
}

bool DiaryPage::IsEmptyPage() const {
    return rows.size() == 1 && rows.front().TextLength() == 1 && rows.front().EndsParagraph();
}

// Mixes each revision in (the finaliser of splitmix64), so that the order of the rows counts too.
std::uint64_t DiaryPage::RowsSignature() const {
    std::uint64_t signature = 0x9e3779b97f4a7c15ULL + rows.size();
    for (const DiaryRow& row : rows) {
        std::uint64_t z = signature + row.Revision();
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        signature = z ^ (z >> 31);
    }
    return signature != 0 ? signature : 1;
}

int DiaryPage::TextLength() const {
    int length = 0;
    for (const DiaryRow& row : rows) length += row.TextLength();
    return length;
}

}  // namespace veldrin
