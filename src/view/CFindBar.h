// The find bar at the foot of the diary pane: the search field, "Match case", "Match diacritics", the
// count, Previous, Next and a close button. The diary is searched as the user types; Enter and
// Shift+Enter go to the next and the previous match; Esc closes the bar and gives the view the focus
// at the match. Counting runs in slices between events, so that typing never waits for a diary of
// decades.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace veldrin {

class CDiaryView;
class FindSession;

struct DiaryMatch;

class CFindBar : public QWidget {
    Q_OBJECT

public:
    explicit CFindBar(CDiaryView& view, QWidget* parent = nullptr);
    ~CFindBar() override;

    // Shows the bar with the field focused and its text selected. A short selection in the view,
    // within one paragraph, becomes the text searched for.
    void Open();
    // Hides the bar and its marks; the view takes the focus, the match stays selected.
    void Close();
    // The next or previous match of the last search, also with the bar closed; with no search yet
    // the bar opens.
    void FindNext();
    void FindPrevious();
    // The diary's text, or the diary shown, changed: the matches are counted again.
    void DiaryChanged();
    // Selects a match of the search, one the list of every match shows.
    void GoToMatch(const DiaryMatch& match);

    FindSession& Session() { return *session_; }
    // The controls are made when the bar is first needed: a window starts without them.
    QLineEdit& Field() { return *Controls().field_; }
    QCheckBox& MatchCaseBox() { return *Controls().matchCase_; }
    QCheckBox& MatchDiacriticsBox() { return *Controls().matchDiacritics_; }
    // Sets "Match diacritics" as the settings keep it, without a search.
    void SetMatchDiacritics(bool on);
    QToolButton& PreviousButton() { return *Controls().previous_; }
    QToolButton& NextButton() { return *Controls().next_; }
    QToolButton& CloseButton() { return *Controls().close_; }
    QToolButton& ListAllButton() { return *Controls().listAll_; }
    QString CountText() const;
    // Counting or a move that waits for the count is still going on.
    bool IsWorking() const { return work_.isActive(); }

    // The longest selection taken over into the field when the bar opens.
    static constexpr int kLongestTakenSelection = 200;

signals:
    // The user ticked or unticked "Match diacritics".
    void matchDiacriticsToggled(bool on);
    // "List all": the owner lists every match of the search.
    void listAllRequested();
    // A new pattern or option: a list of every match is made again.
    void searchChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CFindBar& Controls();
    QToolButton* MakeButton(const char* icon, int textId, int tipId);
    QString SelectionToSearch() const;
    void RunSearch();
    void Go(bool forward);
    void StartWork();
    void DoWork();
    void UpdateCount();

    QPointer<CDiaryView> view_;
    std::unique_ptr<FindSession> session_;
    QLineEdit* field_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* matchDiacritics_ = nullptr;
    bool matchDiacriticsWanted_ = false;  // as the settings keep it, until the box is made
    QLabel* count_ = nullptr;
    QToolButton* close_ = nullptr;
    QToolButton* listAll_ = nullptr;
    QTimer work_;
};

}  // namespace veldrin
