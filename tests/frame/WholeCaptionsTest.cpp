// Every caption of the main window and its dialogs is shown whole, in each of the three languages, at
// the default window size: buttons, labels and group captions take the width their text needs in the
// user's language, and nothing lies beyond the window's edge.
#include "FakePrompts.h"
#include "TempDir.h"
#include "settings/SettingsStore.h"
#include "frame/AnalysisRequest.h"
#include "frame/CAboutDlg.h"
#include "frame/CColorPaneContainer.h"
#include "frame/CFilterDialog.h"
#include "frame/CGroupToolbox.h"
#include "frame/CMainFrame.h"
#include "frame/CRibbonBar.h"
#include "frame/CommandIds.h"
#include "text/ResourceString.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace veldrin::test {
namespace {

using namespace commands;

// A style that keeps every text it draws, as it draws it: shortened with an ellipsis or whole.
class TextRecordingStyle : public QProxyStyle {
public:
    TextRecordingStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override {
        drawn.push_back(text);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }

    mutable QStringList drawn;
};

// The caption as the tool button paints it.
QString PaintedCaption(QToolButton& button) {
    TextRecordingStyle style;
    button.setStyle(&style);
    button.grab();
    button.setStyle(nullptr);
    return style.drawn.value(0);
}

// The width a control needs to show its whole caption, or 0 for a control without one (tool buttons are
// checked by what they paint).
int NeededWidth(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text().isEmpty() || label->wordWrap() ? 0 : label->sizeHint().width();
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        // A push button draws its caption centred inside its frame; the style's own least width of a push
        // button says nothing about its caption.
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        return text.isEmpty() ? 0 : button->fontMetrics().horizontalAdvance(text) + 2 * margin;
    }
    if (qobject_cast<const QToolButton*>(&control) != nullptr) return 0;
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    if (const auto* group = qobject_cast<const QGroupBox*>(&control))
        return group->title().isEmpty() ? 0 : group->fontMetrics().horizontalAdvance(group->title());
    return 0;
}

QString CaptionOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(&control)) return group->title();
    return {};
}

// What keeps the captions under root from being whole: one line per control that is narrower than its
// caption needs or that reaches beyond one of its parents (and so beyond the window's edge).
std::vector<std::string> CutCaptions(const QWidget& root) {
    std::vector<std::string> problems;
    QList<const QWidget*> controls;
    controls.push_back(&root);
    for (const QWidget* child : root.findChildren<QWidget*>()) controls.push_back(child);
    for (const QWidget* control : controls) {
        if (CaptionOf(*control).isEmpty() || !control->isVisibleTo(control->window())) continue;
        const std::string name = CaptionOf(*control).toStdString();
        const int needed = NeededWidth(*control);
        if (control->width() < needed)
            problems.push_back(name + ": " + std::to_string(control->width()) + " px of " + std::to_string(needed));
        if (auto* button = qobject_cast<QToolButton*>(const_cast<QWidget*>(control))) {
            const QString painted = PaintedCaption(*button);
            if (painted != button->text()) problems.push_back(name + ": painted as " + painted.toStdString());
        }
        for (const QWidget* parent = control->parentWidget(); parent != nullptr && control != control->window();
             parent = parent->parentWidget()) {
            const QRect inParent(control->mapTo(parent, QPoint(0, 0)), control->size());
            if (!parent->rect().contains(inParent)) {
                problems.push_back(name + ": reaches beyond " + parent->metaObject()->className() + " (" +
                                   std::to_string(inParent.right()) + " > " + std::to_string(parent->width() - 1) +
                                   ")");
                break;
            }
            if (parent->isWindow()) break;
        }
    }
    return problems;
}

struct LanguageCase {
    Language language;
    const char* name;
    friend void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }
};

class WholeCaptions : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override {
        SetUiLanguage(GetParam().language);
        frame = std::make_unique<CMainFrame>(u"", settings, std::make_unique<FakePrompts>());
        frame->resize(850, 670);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        QApplication::processEvents();  // the deferred start-up
        ribbon = frame->findChild<CRibbonBar*>();
        palette = frame->findChild<CGroupToolbox*>();
        ASSERT_NE(ribbon, nullptr);
        ASSERT_NE(palette, nullptr);
        frame->OnCommand(kViewGroupToolbox);
        QApplication::processEvents();
        ASSERT_TRUE(palette->isVisible());
    }

    void TearDown() override {
        if (frame) {
            frame->Context().model->modified = false;
            frame->close();
        }
        SetUiLanguage(Language::English);
    }

    TempDir config;
    SettingsStore settings{QString::fromStdString(config.Path().string())};
    std::unique_ptr<CMainFrame> frame;
    CRibbonBar* ribbon = nullptr;
    CGroupToolbox* palette = nullptr;
};

TEST_P(WholeCaptions, InTheMainWindowAtItsDefaultSize) {
    EXPECT_EQ(CutCaptions(*frame), std::vector<std::string>{});
    EXPECT_FALSE(palette->ButtonsStacked());  // 230 pixels take both side by side
    EXPECT_EQ(frame->PalettePane().DisplayedTitle(), frame->PalettePane().Title());
    // The menu bar's titles and the zoom list share one row.
    QMenuBar& menus = *frame->menuBar();
    const QWidget* corner = menus.cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(corner, nullptr);
    for (QAction* title : menus.actions()) {
        const QRect place = menus.actionGeometry(title);
        EXPECT_FALSE(place.isEmpty()) << title->text().toStdString();
        EXPECT_LT(place.right(), corner->x()) << title->text().toStdString();
    }
    EXPECT_GE(frame->ZoomList().width(), frame->ZoomList().sizeHint().width());
}

TEST_P(WholeCaptions, OnMarkTextWithEachDefaultThemesName) {
    for (const int theme : {0, 1, 2}) {
        ribbon->ShowMarkTheme(theme);
        EXPECT_EQ(CutCaptions(*frame), std::vector<std::string>{}) << "theme " << theme;
    }
}

TEST_P(WholeCaptions, InThePaletteAtItsMinimumWidth) {
    auto* split = qobject_cast<QSplitter*>(frame->PalettePane().parentWidget());
    ASSERT_NE(split, nullptr);
    split->setSizes({split->width(), 0});
    QApplication::processEvents();
    ASSERT_EQ(frame->PalettePane().width(), 200);
    EXPECT_TRUE(palette->ButtonsStacked());
    EXPECT_EQ(CutCaptions(frame->PalettePane()), std::vector<std::string>{});
    // Every control of the palette is whole inside it.
    for (QWidget* control : palette->TabStops()) {
        const QRect inPane(control->mapTo(&frame->PalettePane(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(frame->PalettePane().rect().contains(inPane)) << control->metaObject()->className();
    }
}

TEST_P(WholeCaptions, InTheAnalyzeTextDialog) {
    AnalysisRequest request;
    CFilterDialog dialog(request, frame->Context(), frame.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(CutCaptions(dialog), std::vector<std::string>{});
}

TEST_P(WholeCaptions, InTheAboutBox) {
    CAboutDlg about(frame.get());
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_EQ(CutCaptions(about), std::vector<std::string>{});
}

// The letter after a single "&", in lower case; a null character when there is none.
QChar MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Each menu's items as the window builds them, whatever added them: two items with one letter would
// make Alt and that letter pick neither.
void ExpectUniqueMnemonics(const QMenu& menu, const std::string& path, std::vector<std::string>& repeats) {
    std::map<QChar, QString> seen;
    for (QAction* item : menu.actions()) {
        if (item->isSeparator() || !item->isVisible()) continue;
        const QChar letter = MnemonicOf(item->text());
        if (letter.isNull()) {
            repeats.push_back(path + " > " + item->text().toStdString() + ": no mnemonic");
        } else if (const auto [at, added] = seen.emplace(letter, item->text()); !added) {
            repeats.push_back(path + ": " + at->second.toStdString() + " and " + item->text().toStdString());
        }
        if (item->menu() != nullptr) ExpectUniqueMnemonics(*item->menu(), path + " > " + item->text().toStdString(), repeats);
    }
}

TEST_P(WholeCaptions, EveryMenuItemHasALetterOfItsOwn) {
    std::vector<std::string> repeats;
    QMenu bar;
    for (QAction* title : frame->menuBar()->actions()) bar.addAction(title);
    ExpectUniqueMnemonics(bar, "menu bar", repeats);
    EXPECT_EQ(repeats, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, WholeCaptions,
                         ::testing::Values(LanguageCase{Language::English, "English"},
                                           LanguageCase{Language::German, "German"},
                                           LanguageCase{Language::Russian, "Russian"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veldrin::test
