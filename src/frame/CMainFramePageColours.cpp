// View > Page colours: the diary page light, dark, or as light or dark as the desktop's windows. The
// choice is kept in the settings; paper is always printed light. Also the View menu's ribbon toggle.
#include "frame/CMainFrame.h"

#include "settings/SettingsStore.h"
#include "frame/CommandIds.h"
#include "layout/PageColours.h"
#include "text/ResourceString.h"
#include "text/StringIds.h"
#include "view/CDiaryView.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPalette>

namespace veldrin {
namespace {

// One menu entry: the command's id, its text and the choice it stands for. The choice's integer
// value is what goes to the settings, so renumbering the enum would change the meaning of choices
// already saved, while reordering the table changes just the menu order.
struct PageColourCommand {
    int id;
    int textId;
    PageColourChoice choice;
};

constexpr PageColourCommand kPageColourCommands[] = {
    {commands::kPageColoursLight, strings::kMenuPageColoursLight, PageColourChoice::Light},
    {commands::kPageColoursDark, strings::kMenuPageColoursDark, PageColourChoice::Dark},
    {commands::kPageColoursDesktop, strings::kMenuPageColoursDesktop, PageColourChoice::FollowDesktop},
};

// Reads the application palette afresh on each call, so a changed desktop palette counts as soon
// as ApplyPageColours runs again.
bool DesktopIsDark() { return IsDarkLightness(QGuiApplication::palette().color(QPalette::Window).lightness()); }

}  // namespace

// Must run before AddPageColourMenu, which looks up the actions created here.
void CMainFrame::AddPageColourCommands() {
    // An action group is exclusive by default: checking one of the colours unchecks the others.
    auto* group = new QActionGroup(this);
    for (const PageColourCommand& entry : kPageColourCommands) {
        const int choice = static_cast<int>(entry.choice);
        AddCommand(entry.id, entry.textId, nullptr, [this, choice] { OnPageColours(choice); });
        Action(entry.id)->setCheckable(true);
        group->addAction(Action(entry.id));
    }
    // The loaded value is taken over only if loading succeeds; otherwise m_pagecolours keeps the
    // value it already had.
    int stored = 0;
    if (m_settings.LoadPageColours(stored)) m_pagecolours = stored;
    ApplyPageColours();
}

void CMainFrame::AddPageColourMenu(QMenu& viewMenu) {
    QMenu* colours = viewMenu.addMenu(QString::fromStdU16String(ResourceString(strings::kMenuPageColours).Text()));
    for (const PageColourCommand& entry : kPageColourCommands) colours->addAction(Action(entry.id));
}

// This item is an action of its own, not the ribbon command's. A click flips its tick by itself,
// so the tick is read again from the command's state each time the menu is about to open.
void CMainFrame::AddRibbonMenuItem(QMenu& viewMenu) {
    const QString text = QString::fromStdU16String(ResourceString(strings::kMenuRibbonToggle).Text());
    QAction* item = viewMenu.addAction(QIcon(QStringLiteral(":/icons/ribbon-toggle.svg")), text);
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this] { OnCommand(commands::kViewRibbon); });
    connect(&viewMenu, &QMenu::aboutToShow, this, [this, item] { item->setChecked(IsCommandChecked(commands::kViewRibbon)); });
}

// Saves the choice, not the colours it leads to, so that following the desktop is still in force
// at the next start.
void CMainFrame::OnPageColours(int choice) {
    m_pagecolours = choice;
    m_settings.SavePageColours(choice);
    ApplyPageColours();
}

// Also when the desktop's palette changes: "Follow the desktop" follows it at once.
void CMainFrame::ApplyPageColours() {
    // With Dark chosen, the comparison holds for the Dark entry alone, so the other two ticks are
    // cleared in the same pass.
    for (const PageColourCommand& entry : kPageColourCommands)
        SetChecked(entry.id, static_cast<int>(entry.choice) == m_pagecolours);
    // The ticks are set even when there is no view yet to colour.
    if (m_view) m_view->SetPageColours(PageColoursFor(static_cast<PageColourChoice>(m_pagecolours), DesktopIsDark()));
}

}  // namespace veldrin
