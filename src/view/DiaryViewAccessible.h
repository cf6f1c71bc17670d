// The diary view as assistive technology sees it: an editable, multi-line text (read-only in a
// read-only diary and in the analysis) whose characters are the days' headers and texts as shown,
// with the caret, the selection, text by character, word, line, sentence and paragraph, character
// rectangles and the character at a point. Installed for every CDiaryView by InstallDiaryViewAccessible.
#pragma once

#include <QAccessibleWidget>

namespace veldrin {

class CDiaryView;

// Makes Qt ask this module for the interface of the view. Qt may already have made one while the view
// was being built (when a screen reader was listening), from a base class: that one goes.
void InstallDiaryViewAccessible(CDiaryView& view);

class DiaryViewAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit DiaryViewAccessible(CDiaryView* view);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface: nothing changes while the view is read-only.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    struct Span {
        int start = 0;
        int end = 0;
    };

    CDiaryView& View() const;
    Span SpanAt(int offset, QAccessible::TextBoundaryType type) const;
    QString Answer(const Span& span, int* startOffset, int* endOffset) const;
};

}  // namespace veldrin
