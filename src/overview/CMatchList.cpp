/*
 * Lists search matches one per row, working out a row's text only when the view asks for it.
 * SetMatches hands the vector to the model, whose reset makes the view start again; the delegate
 * then fetches the date, the context line and the bounds of the match through separate roles and
 * paints them itself. The model stores only the matches and asks the callback for the diary at
 * each request. A click or activation goes from the row back to the same vector and leaves as
 * matchChosen.
 */
#include "overview/CMatchList.h"

#include "model/DiaryModel.h"
#include "overview/OverviewText.h"
#include "search/MatchList.h"
#include "text/StringIds.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace veldrin {
namespace {

constexpr int kContextWidth = 100;  // characters of context around a match
constexpr int kLineSpacing = 6;
// The custom roles give the delegate each part of a row on its own; the joined text under
// DisplayRole serves LineText and accessibility.
constexpr int kMatchStartRole = Qt::UserRole + 1;
constexpr int kMatchEndRole = Qt::UserRole + 2;
constexpr int kDateRole = Qt::UserRole + 3;
constexpr int kLineRole = Qt::UserRole + 4;

}  // namespace

class MatchListModel : public QAbstractListModel {
public:
    explicit MatchListModel(std::function<const DiaryModel*()> diary, QObject* parent)
        : QAbstractListModel(parent), diary_(std::move(diary)) {}

    void SetMatches(std::vector<DiaryMatch> matches) {
        // The vector has to change between these two calls: the reset tells the view that every
        // row and index it holds is out of date.
        beginResetModel();
        matches_ = std::move(matches);
        endResetModel();
    }
    const std::vector<DiaryMatch>& Matches() const { return matches_; }

    int rowCount(const QModelIndex& parent) const override {
        // A flat list: only the invisible root has rows, so a valid parent reports none.
        return parent.isValid() ? 0 : static_cast<int>(matches_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const DiaryModel* diary = diary_();
        if (!index.isValid() || index.row() >= static_cast<int>(matches_.size()) || !diary) return {};
        const DiaryMatch& match = matches_[static_cast<std::size_t>(index.row())];
        // The diary is fetched afresh, so a stored page number may no longer exist in it; such a
        // row yields an empty value.
        if (match.day < 0 || match.day >= diary->PageCount()) return {};
        const DiaryPage& page = diary->GetPage(match.day);
        // Answered before the context is built, as the date does not need it.
        if (role == kDateRole) return FormatShortDate(page.date);
        const MatchContext context = ContextOfMatch(page, match, kContextWidth);
        const QString line = QString::fromStdU16String(context.line);
        switch (role) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole: return FormatShortDate(page.date) + QLatin1Char('\t') + line;
            case Qt::ToolTipRole:
            case kLineRole: return line;
            // Both bounds are offsets into context.line, not into the page, so they fit the text
            // given under kLineRole.
            case kMatchStartRole: return context.matchStart;
            case kMatchEndRole: return context.matchEnd;
            default: return {};
        }
    }

private:
    // Called at every data request, and its result is not kept; a null result gives empty rows.
    std::function<const DiaryModel*()> diary_;
    std::vector<DiaryMatch> matches_;
};

namespace {

// The date, then the line with the match in bold.
class MatchLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Lines a little apart, for the eye and for the mouse.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // With a font 16 pixels high the row is at least 22 high; a taller hint from the style
        // wins.
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + kLineSpacing));
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        // With the text emptied, the style draws just the background and the selection; the date
        // and the line are drawn below.
        item.text.clear();
        QStyle* style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect text = option.rect.adjusted(4, 0, -4, 0);
        const QString date = index.data(kDateRole).toString();
        // Measured on a fixed sample, not on the row's own date, so that the context lines of all
        // rows start at the same x.
        const int dateWidth = option.fontMetrics.horizontalAdvance(QStringLiteral("00.00.00000"));
        painter->drawText(QRect(text.left(), text.top(), dateWidth, text.height()), Qt::AlignLeft | Qt::AlignVCenter, date);

        QTextLayout layout(index.data(kLineRole).toString(), option.font);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        const int start = index.data(kMatchStartRole).toInt();
        // A FormatRange takes a start and a length: a match from 12 to 17 becomes start 12, length
        // 5.
        layout.setFormats({QTextLayout::FormatRange{start, index.data(kMatchEndRole).toInt() - start, bold}});
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // A width this large keeps the context on one line instead of wrapping it; the clip below
        // cuts off what runs past the row.
        if (line.isValid()) line.setLineWidth(1e6);
        layout.endLayout();
        painter->setClipRect(text);
        const qreal y = text.top() + (text.height() - (line.isValid() ? line.height() : 0)) / 2.0;
        layout.draw(painter, QPointF(text.left() + dateWidth + 8, y));
        painter->restore();
    }
};

}  // namespace

CMatchList::CMatchList(std::function<const DiaryModel*()> diary, QWidget* parent)
    : QWidget(parent), model_(new MatchListModel(std::move(diary), this)), list_(new QListView(this)) {
    setObjectName(QStringLiteral("matchList"));
    list_->setObjectName(QStringLiteral("matchListView"));
    list_->setAccessibleName(OverviewText(strings::kMatchListName));
    list_->setModel(model_);
    // The view does not take ownership of a delegate, so the parent given here is what deletes it.
    list_->setItemDelegate(new MatchLineDelegate(list_));
    // The view may then measure one row and use that size for the rest, instead of asking for the
    // text of thousands of rows.
    list_->setUniformItemSizes(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    setFocusProxy(list_);
    // The signal carries a reference into the model's vector, which holds until the next
    // SetMatches.
    auto choose = [this](const QModelIndex& index) {
        if (index.isValid() && index.row() < static_cast<int>(Matches().size()))
            emit matchChosen(Matches()[static_cast<std::size_t>(index.row())]);
    };
    connect(list_, &QListView::clicked, this, choose);
    connect(list_, &QListView::activated, this, choose);
}

CMatchList::~CMatchList() = default;

void CMatchList::SetMatches(std::vector<DiaryMatch> matches) { model_->SetMatches(std::move(matches)); }

const std::vector<DiaryMatch>& CMatchList::Matches() const { return model_->Matches(); }

// A row outside the list gives an invalid index, for which data returns an empty value and this an
// empty string.
QString CMatchList::LineText(int row) const { return model_->data(model_->index(row), Qt::DisplayRole).toString(); }

}  // namespace veldrin
