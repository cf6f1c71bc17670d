/*
 * Puts a DiaryStatistics on screen as totals, a heat map, a tree of years with their months and a
 * table of themes. SetStatistics is the one way in: it keeps the theme names and colours first,
 * fills each part, then restores the shading choice and applies it to the map and its legend. The
 * figures themselves are not kept; the copied text is read back from the labels and trees, so it
 * matches what is shown. Years the user opened are remembered apart from the tree, as its items
 * are made anew at each fill.
 */
#include "overview/CStatisticsWindow.h"

#include "overview/CYearHeatMap.h"
#include "overview/OverviewText.h"
#include "text/StringIds.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace veldrin {
namespace {

// This order ties together the label ids below, the value labels, the array in FillTotals and the
// rows of Totals(); a new figure needs a place in each at the same position. kTotalRows is the
// count.
enum TotalRow { kDaysWritten, kWords, kCharacters, kAverage, kLongest, kCurrent, kTotalRows };
constexpr int kTotalLabelIds[kTotalRows] = {strings::kStatDaysWritten, strings::kStatWords, strings::kStatCharacters,
                                            strings::kStatAverage, strings::kStatLongestStreak,
                                            strings::kStatCurrentStreak};
// Holds the year as a number on year and month items, so that the expand handlers need not parse
// the text shown.
constexpr int kYearRole = Qt::UserRole + 1;

QString StreakText(const Streak& streak) {
    // With no streak the dates are not formatted at all.
    if (streak.days == 0) return OverviewText(strings::kStatNoStreak);
    return OverviewText(strings::kStatStreakValue)
        .arg(FormatCount(streak.days), FormatShortDate(streak.first), FormatShortDate(streak.last));
}

// Fills columns 1 to 3 in the order of the year tree's headers; column 0, the name, is left to the
// caller.
void SetFigures(QTreeWidgetItem& item, const veldrin::Totals& totals) {
    item.setText(1, FormatCount(totals.days));
    item.setText(2, FormatCount(totals.words));
    item.setText(3, FormatCount(totals.characters));
    for (int column = 1; column <= 3; ++column) item.setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

QTreeWidget* MakeTable(QWidget* parent, std::initializer_list<int> headerIds) {
    auto* tree = new QTreeWidget(parent);
    QStringList headers;
    for (const int id : headerIds) headers << OverviewText(id);
    tree->setHeaderLabels(headers);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    // A stretching last section would take the spare width whatever its resize mode. With it off,
    // column 0 gets that width and the figures stay as wide as their contents.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < tree->columnCount(); ++column)
        tree->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    return tree;
}

QIcon Swatch(const QColor& colour) {
    QPixmap pixmap(12, 12);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Tabs, line ends and the like in a theme's name would break the lines Copy writes.
QString OneCell(QString text) {
    // Each control character becomes one space, so the length stays the same: a name "a", tab, "b"
    // turns into "a b" and remains a single cell.
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    return text;
}

}  // namespace

// The Qt::Window flag makes this a window of its own even with a parent, which still owns it.
CStatisticsWindow::CStatisticsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("statisticsWindow"));
    setWindowTitle(OverviewText(strings::kStatisticsCaption));

    auto* totals = new QWidget(this);
    totals->setAccessibleName(OverviewText(strings::kStatSummaryName));
    auto* form = new QFormLayout(totals);
    form->setContentsMargins(0, 0, 0, 0);
    for (int row = 0; row < kTotalRows; ++row) {
        auto* label = new QLabel(OverviewText(kTotalLabelIds[row]) + QLatin1Char(':'), totals);
        auto* value = new QLabel(totals);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setAccessibleName(OverviewText(kTotalLabelIds[row]));
        label->setBuddy(value);
        form->addRow(label, value);
        // Pushed in TotalRow order, so totalValues_[kWords] is the label of the word count;
        // FillTotals and Totals index by it.
        totalLabels_.push_back(label);
        totalValues_.push_back(value);
    }
    counting_ = new QLabel(OverviewText(strings::kStatCounting), this);
    counting_->hide();

    tabs_ = new QTabWidget(this);
    // MakeHeatMapPage also sets heatMap_ and shadeBy_, so it has to run before the resize at the
    // end reads the map's size hint.
    tabs_->addTab(MakeHeatMapPage(), OverviewText(strings::kStatHeatMapTab));
    years_ = MakeTable(this, {strings::kStatPeriod, strings::kStatDays, strings::kStatWords, strings::kStatCharacters});
    // Undoes MakeTable's setting for this tree alone: its years have months below them and need
    // the expand arrows.
    years_->setRootIsDecorated(true);
    // The & in a tab's text marks its shortcut key and does not belong in the name a screen reader
    // speaks.
    years_->setAccessibleName(OverviewText(strings::kStatYearsTab).remove(QLatin1Char('&')));
    // FillYears throws the items away, so the open years are kept here by number and looked up
    // when the tree is built again.
    connect(years_, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { expandedYears_.insert(item->data(0, kYearRole).toInt()); });
    connect(years_, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { expandedYears_.erase(item->data(0, kYearRole).toInt()); });
    tabs_->addTab(years_, OverviewText(strings::kStatYearsTab));
    themes_ = MakeTable(this, {strings::kStatTheme, strings::kStatMarkedCharacters, strings::kStatMarkedDays});
    themes_->setAccessibleName(OverviewText(strings::kStatThemesTab).remove(QLatin1Char('&')));
    tabs_->addTab(themes_, OverviewText(strings::kStatThemesTab));

    auto* buttons = new QDialogButtonBox(this);
    copy_ = buttons->addButton(OverviewText(strings::kStatCopy), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(OverviewText(strings::kStatClose), QDialogButtonBox::RejectRole);
    // The text is built at the click, so it holds the figures shown at that moment.
    connect(copy_, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(FiguresAsText()); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* top = new QHBoxLayout;
    top->addWidget(totals, 1);
    top->addWidget(counting_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs_, 1);
    layout->addWidget(buttons);
    // Wide enough for a year's row of weeks beside the scroll bar.
    resize(heatMap_->sizeHint().width() + 80, 640);
}

QWidget* CStatisticsWindow::MakeHeatMapPage() {
    auto* page = new QWidget(this);
    shadeBy_ = new QComboBox(page);
    shadeBy_->setObjectName(QStringLiteral("shadeBy"));
    shadeBy_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* shadeLabel = new QLabel(OverviewText(strings::kStatShadeBy), page);
    shadeLabel->setBuddy(shadeBy_);
    shadeBy_->setAccessibleName(OverviewText(strings::kStatShadeBy).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    // activated comes from the user's choice only, not from changes made in code. Refilling the
    // box therefore does not shade the map, and SetStatistics calls ApplyShade itself.
    connect(shadeBy_, &QComboBox::activated, this, &CStatisticsWindow::ApplyShade);

    heatMap_ = new CYearHeatMap(page);
    connect(heatMap_, &CYearHeatMap::dayChosen, this, &CStatisticsWindow::dayChosen);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("heatMapScroll"));
    scroll->setWidget(heatMap_);
    // The map sets its own size whenever its days or font change; the scroll area must not stretch
    // it to the viewport.
    scroll->setWidgetResizable(false);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setBackgroundRole(QPalette::Base);

    auto* legend = new QHBoxLayout;
    legend->addWidget(shadeLabel);
    legend->addWidget(shadeBy_);
    legend->addStretch(1);
    legend->addWidget(new QLabel(OverviewText(strings::kHeatMapLess), page));
    // One square more than there are levels, as level 0 is the shade of an empty day.
    for (int level = 0; level <= CYearHeatMap::kShadeLevels; ++level) {
        auto* square = new QLabel(page);
        // ApplyShade finds the square again by this name, so both places have to build it alike.
        square->setObjectName(QStringLiteral("legend%1").arg(level));
        square->setFixedSize(11, 11);
        // Without this the label would not paint the Window colour that ApplyShade puts in its
        // palette.
        square->setAutoFillBackground(true);
        legend->addWidget(square);
    }
    legend->addWidget(new QLabel(OverviewText(strings::kHeatMapMore), page));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(legend);
    layout->addWidget(scroll, 1);
    return page;
}

void CStatisticsWindow::SetCounting(bool counting) { counting_->setVisible(counting); }

// isHidden tells whether the label itself was hidden. isVisible would also be false while the
// whole window is closed, even with counting under way.
bool CStatisticsWindow::IsCounting() const { return !counting_->isHidden(); }

void CStatisticsWindow::SetStatistics(const DiaryStatistics& stats, std::vector<ThemeInfo> themes) {
    // Stored first, as FillThemes, FillShadeChoice and ApplyShade all read it. FillShadeChoice in
    // turn has to come before ApplyShade, which shades by the box's current entry.
    themeInfo_ = std::move(themes);
    FillTotals(stats);
    FillYears(stats);
    FillThemes(stats);
    heatMap_->SetDays(stats.days);
    FillShadeChoice();
    ApplyShade();
}

void CStatisticsWindow::FillTotals(const DiaryStatistics& stats) {
    // The values stand in TotalRow order, which is how the loop below pairs them with their
    // labels.
    const QString values[kTotalRows] = {
        FormatCount(stats.all.days),
        FormatCount(stats.all.words),
        FormatCount(stats.all.characters),
        OverviewText(strings::kStatAverageValue).arg(FormatAverage(stats.AverageWords()), FormatAverage(stats.AverageCharacters())),
        StreakText(stats.longest),
        StreakText(stats.current),
    };
    for (int row = 0; row < kTotalRows; ++row) totalValues_[static_cast<std::size_t>(row)]->setText(values[row]);
}

// Newest year first, its months in calendar order; the years the user opened stay open.
void CStatisticsWindow::FillYears(const DiaryStatistics& stats) {
    years_->clear();
    const QLocale locale = InterfaceLocale();
    for (auto year = stats.years.rbegin(); year != stats.years.rend(); ++year) {
        auto* item = new QTreeWidgetItem(years_);
        item->setText(0, QString::number(year->first));
        item->setData(0, kYearRole, year->first);
        SetFigures(*item, year->second);
        // Month keys are (year, month) pairs. lower_bound finds the first month present even if
        // January is missing: for 2023 it may land on (2023, 3), and the loop ends at the first
        // key of another year.
        for (auto month = stats.months.lower_bound({year->first, 1});
             month != stats.months.end() && month->first.first == year->first; ++month) {
            auto* child = new QTreeWidgetItem(item);
            child->setText(0, locale.standaloneMonthName(month->first.second, QLocale::LongFormat));
            // A month carries its year too, so the expand handlers would read a sound number from
            // either kind of item.
            child->setData(0, kYearRole, year->first);
            SetFigures(*child, month->second);
        }
        if (expandedYears_.count(year->first)) item->setExpanded(true);
    }
}

void CStatisticsWindow::FillThemes(const DiaryStatistics& stats) {
    themes_->clear();
    for (const ThemeFigures& figures : stats.themes) {
        auto* item = new QTreeWidgetItem(themes_);
        // The figures hold only a theme id; name and colour come from themeInfo_. For an id not
        // found there, the name cell stays blank and the figures are still shown.
        for (const ThemeInfo& info : themeInfo_) {
            if (info.id != figures.themeId) continue;
            item->setText(0, info.name);
            item->setIcon(0, Swatch(info.colour));
        }
        item->setText(1, FormatCount(figures.characters));
        item->setText(2, FormatCount(figures.days));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// "Words written", then each theme but the plain one; the choice stays on its theme while it exists.
void CStatisticsWindow::FillShadeChoice() {
    // Read before clear() drops the entries. On the first call the box is empty and the choice
    // falls to 0, the words.
    const int chosen = shadeBy_->currentIndex() >= 0 ? shadeBy_->currentData().toInt() : 0;
    shadeBy_->clear();
    shadeBy_->addItem(OverviewText(strings::kStatShadeWords), 0);
    for (const ThemeInfo& info : themeInfo_)
        if (info.id != 0) shadeBy_->addItem(Swatch(info.colour), info.name, info.id);
    // Searched by id, so a renamed or moved theme keeps the choice; if the theme is gone, findData
    // gives -1 and the first entry is taken.
    const int index = shadeBy_->findData(chosen);
    shadeBy_->setCurrentIndex(index >= 0 ? index : 0);
}

void CStatisticsWindow::ApplyShade() {
    const int themeId = shadeBy_->currentData().toInt();
    const auto theme = std::find_if(themeInfo_.begin(), themeInfo_.end(), [themeId](const ThemeInfo& t) { return t.id == themeId; });
    // Id 0 is the entry for words; an id without a theme is shaded by words as well.
    if (themeId == 0 || theme == themeInfo_.end()) heatMap_->ShadeByWords();
    else heatMap_->ShadeByTheme(themeId, theme->name, theme->colour);
    // Has to follow the ShadeBy call, since LevelColour answers for the shading the map has at
    // that moment.
    for (int level = 0; level <= CYearHeatMap::kShadeLevels; ++level) {
        auto* square = findChild<QLabel*>(QStringLiteral("legend%1").arg(level));
        QPalette palette = square->palette();
        palette.setColor(QPalette::Window, heatMap_->LevelColour(level));
        square->setPalette(palette);
    }
}

// Reads the values back from the labels, so they have the same formatting as on screen.
std::vector<std::pair<QString, QString>> CStatisticsWindow::Totals() const {
    std::vector<std::pair<QString, QString>> rows;
    for (int row = 0; row < kTotalRows; ++row)
        rows.emplace_back(OverviewText(kTotalLabelIds[row]), totalValues_[static_cast<std::size_t>(row)]->text());
    return rows;
}

// Builds one line per total, then for each table an empty line, its headers and its rows. Cells
// are parted by tabs, and the text ends with a line end.
QString CStatisticsWindow::FiguresAsText() const {
    QStringList lines;
    for (const auto& [label, value] : Totals()) lines << label + QLatin1Char('\t') + value;
    auto tableLines = [&lines](const QTreeWidget& tree) {
        lines << QString();
        QStringList header;
        for (int column = 0; column < tree.columnCount(); ++column) header << tree.headerItem()->text(column);
        lines << header.join(QLatin1Char('\t'));
        auto rowText = [&tree](const QTreeWidgetItem& item, const QString& prefix) {
            // Only column 0 can hold a theme's name and needs OneCell; the other cells are
            // formatted counts.
            QStringList cells{prefix + OneCell(item.text(0))};
            for (int column = 1; column < tree.columnCount(); ++column) cells << item.text(column);
            return cells.join(QLatin1Char('\t'));
        };
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            const QTreeWidgetItem& item = *tree.topLevelItem(i);
            lines << rowText(item, QString());
            // A child row gets its parent's name in front, as plain text has no indentation to
            // show it: a month under 2023 reads "2023 March".
            for (int k = 0; k < item.childCount(); ++k) lines << rowText(*item.child(k), item.text(0) + QLatin1Char(' '));
        }
    };
    tableLines(*years_);
    tableLines(*themes_);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace veldrin
