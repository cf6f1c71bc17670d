// Driving the Import dialog as a user would, for the dialog's and the main window's tests.
#pragma once

#include "frame/CImportDialog.h"
#include "import/ImportFormat.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <iterator>
#include <string>

namespace veldrin::test {

inline std::string DataPath(const std::string& relative) { return std::string(VELDRIN_IMPORT_TEST_DATA) + "/" + relative; }

inline int IndexOf(ImportFormat format) {
    for (int i = 0; i < static_cast<int>(std::size(kImportFormats)); ++i)
        if (kImportFormats[i] == format) return i;
    return -1;
}

// Picks the format and source and waits for the reading to end; false when it did not end in time.
inline bool ReadFrom(CImportDialog& dialog, ImportFormat format, const std::string& path, int timeoutMs = 20000) {
    dialog.FormatList().setCurrentIndex(IndexOf(format));
    dialog.SourceEdit().setText(QString::fromStdString(path));
    dialog.ReadSource();
    return QTest::qWaitFor([&] { return !dialog.IsReading(); }, timeoutMs);
}

}  // namespace veldrin::test
