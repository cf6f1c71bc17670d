/*
 * Finds grapheme cluster boundaries in UTF-16 text, with a new finder for each lookup, so no state
 * passes from one call to the next.
 */
#include "view/QtGraphemeBoundaries.h"

#include <QStringView>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace veldrin {
namespace {

// A finder standing at column; columns outside the text are pulled to its ends.
QTextBoundaryFinder FinderAt(std::u16string_view text, int column) {
    // The finder reads the caller's characters in place, so the text must outlive it.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, QStringView(text.data(), static_cast<qsizetype>(text.size())));
    finder.setPosition(std::clamp<qsizetype>(column, 0, static_cast<qsizetype>(text.size())));
    return finder;
}

}  // namespace

int QtGraphemeBoundaries::Next(std::u16string_view text, int column) const {
    QTextBoundaryFinder finder = FinderAt(text, column);
    const qsizetype next = finder.toNextBoundary();
    // The finder gives -1 past the last boundary; the caller gets the text's end.
    return static_cast<int>(next < 0 ? static_cast<qsizetype>(text.size()) : next);
}

int QtGraphemeBoundaries::Previous(std::u16string_view text, int column) const {
    QTextBoundaryFinder finder = FinderAt(text, column);
    return static_cast<int>(std::max<qsizetype>(finder.toPreviousBoundary(), 0));
}

bool QtGraphemeBoundaries::IsBoundary(std::u16string_view text, int column) const {
    // Both ends count as boundaries, as do columns outside them and an empty text.
    if (column <= 0 || column >= static_cast<int>(text.size())) return true;
    return FinderAt(text, column).isAtBoundary();
}

}  // namespace veldrin
