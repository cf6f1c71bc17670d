// The list of every match of a search: the count above, and for each match its date and a line of
// context with the match in bold, in date order. A click (or Enter) on a line chooses its match.
// The lines are made as they come into view, so that a list of thousands fills at once.
#pragma once

#include "search/DiarySearch.h"

#include <QWidget>

#include <functional>
#include <vector>

class QListView;

namespace veldrin {

class DiaryModel;
class MatchListModel;

class CMatchList : public QWidget {
    Q_OBJECT

public:
    // diary gives the diary the matches are in, as it is at each paint.
    CMatchList(std::function<const DiaryModel*()> diary, QWidget* parent = nullptr);
    ~CMatchList() override;

    void SetMatches(std::vector<DiaryMatch> matches);
    const std::vector<DiaryMatch>& Matches() const;
    QListView& List() { return *list_; }
    // The text of line row: the date, a tab, the line of context.
    QString LineText(int row) const;

signals:
    void matchChosen(const veldrin::DiaryMatch& match);

private:
    MatchListModel* model_;
    QListView* list_;
};

}  // namespace veldrin
