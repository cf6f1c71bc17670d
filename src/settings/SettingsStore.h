// The per-user settings: zoom, main window placement, the two splitters of the main window, the last
// saved diary and spelling, kept in the INI file "<config folder>/Veldrin/Veldrin.conf". Every operation opens the file
// afresh (QSettings only reuses its reading of a file whose size and time stamp are unchanged), so nothing
// is cached between the moments the program reads and writes. A missing value or one of the wrong type
// counts as absent and the caller keeps its default. Nothing is shown and nothing is logged.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace veldrin {

inline constexpr const char* kVerticalSplitter = "VSplit";
inline constexpr const char* kHorizontalSplitter = "HSplit";

inline constexpr int kDefaultZoomPercent = 100;
// A stored zoom outside this range counts as absent: zero would give a line height of 0.
inline constexpr int kMinStoredZoomPercent = 10;
inline constexpr int kMaxStoredZoomPercent = 400;

// The main window as Qt saves it: QMainWindow::saveGeometry() and saveState().
struct WindowPlacement {
    QByteArray geometry;
    QByteArray state;

    bool operator==(const WindowPlacement&) const = default;
};

class SettingsStore {
public:
    // configFolder is the user's configuration folder (what XDG_CONFIG_HOME names).
    explicit SettingsStore(const QString& configFolder);

    // $XDG_CONFIG_HOME when it is an absolute path, otherwise $HOME/.config.
    static QString DefaultConfigFolder();

    const QString& FilePath() const { return filePath_; }

    // Each Save returns true when the store file could be written.
    bool SaveZoom(int zoomPercent);
    bool LoadZoom(int& zoomPercent) const;

    // name is kVerticalSplitter or kHorizontalSplitter; a splitter counts as stored only with both values.
    bool SaveSplitter(const QString& name, int position, int state);
    bool LoadSplitter(const QString& name, int& position, int& state) const;

    bool SaveWindowPlacement(const WindowPlacement& placement);
    bool LoadWindowPlacement(WindowPlacement& placement) const;

    // The find bar's "Match diacritics": 1 or 0; anything else counts as absent (off).
    bool SaveFindMatchDiacritics(bool on);
    bool LoadFindMatchDiacritics(bool& on) const;
    // The page colours of View > Page colours: 0 light, 1 dark, 2 following the desktop; any other
    // value counts as absent.
    bool SavePageColours(int choice);
    bool LoadPageColours(int& choice) const;
    // Whether a pane the user shows and hides was shown (name "PastYearsPane"), stored as 1 or 0.
    bool SavePaneShown(const QString& name, bool shown);
    bool LoadPaneShown(const QString& name, bool& shown) const;
    // Spelling: checking on or off, and the languages picked, as dictionary tags ("de_DE"). Nothing
    // stored leaves the values unchanged and gives false.
    bool SaveSpellChecking(bool on);
    bool LoadSpellChecking(bool& on) const;
    bool SaveSpellingLanguages(const std::vector<std::string>& tags);
    bool LoadSpellingLanguages(std::vector<std::string>& tags) const;

    // Leaves name unchanged when nothing is stored; true when name ends up non-empty.
    bool GetLastFile(std::u16string& name) const;
    // A failure to write is ignored: the save that calls this has already succeeded.
    void SetLastFile(const std::u16string& path);

private:
    QString filePath_;
};

}  // namespace veldrin
