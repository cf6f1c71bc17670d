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

int DiaryPage::TextLength() const {
    int length = 0;
    for (const DiaryRow& row : rows) length += row.TextLength();
    return length;
}

}  // namespace veldrin
