/*
 * Keeps the recent-records submenu in step with the list stored in Settings. Each record file
 * GameReview reports using moves to the front of that list, the list is cut to kRecentRecordsKept,
 * and the menu is rebuilt from it. Picking an entry opens the record through GameReview when the
 * file exists. When it does not, the path is dropped from the stored list and an error box tells
 * the player.
 */
#include "main/RecentRecordsMenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "main/review/GameReview.h"
#include "shell/Modal.h"
#include "shell/Settings.h"

namespace tolvan {

// With paths {a,b,c}, path b and kept 2: removal gives {a,c}, prepending gives {b,a,c}, and the
// trim leaves {b,a}.
QStringList WithRecentRecord(QStringList paths, const QString& path, int kept) {
    paths.removeAll(path);
    paths.prepend(path);
    while (paths.size() > kept) paths.removeLast();
    return paths;
}

RecentRecordsMenu::RecentRecordsMenu(QMenu* file, GameReview& review, QWidget* window)
    : QObject(window), review_(review), window_(window) {
    setObjectName(QStringLiteral("RecentRecordsMenu"));
    Menu = file->addMenu(tr("最近的棋譜(&R)"));
    Menu->setObjectName(QStringLiteral("RecentRecords1"));
    connect(&review_, &GameReview::recordFileUsed, this, &RecentRecordsMenu::Remember);
    Show(Settings().RecentRecords());
}

void RecentRecordsMenu::Remember(const QString& path) {
    const QStringList paths =
        WithRecentRecord(Settings().RecentRecords(), path, kRecentRecordsKept);
    Settings().SetRecentRecords(paths);
    Show(paths);
}

void RecentRecordsMenu::Pick(const QString& path) {
    if (QFileInfo::exists(path)) {
        review_.OpenNamedRecord(path);
        return;
    }
    QStringList paths = Settings().RecentRecords();
    paths.removeAll(path);
    Settings().SetRecentRecords(paths);
    Show(paths);
    ShowError(window_,
              tr("找不到棋譜 %1，已從最近的棋譜中移除。").arg(QDir::toNativeSeparators(path)));
}

void RecentRecordsMenu::Show(const QStringList& paths) {
    // The menu is rebuilt from the list each time, so the numbering follows the list's order.
    Menu->clear();
    for (int i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        // 1 to 9 and 0 as keys; the folder in the tip tells two records of one name apart.
        const QString name = QFileInfo(path).fileName().replace(QLatin1Char('&'), "&&");
        // The tenth entry gets &0, and an eleventh would repeat &1; doubling '&' keeps a file name
        // from setting an accelerator.
        QAction* item = Menu->addAction(QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(name));
        item->setToolTip(QDir::toNativeSeparators(path));
        item->setStatusTip(QDir::toNativeSeparators(path));
        // The path is captured by value, so each action keeps its own path after the list changes.
        connect(item, &QAction::triggered, this, [this, path] { Pick(path); });
    }
    // An empty list leaves the submenu disabled.
    Menu->setEnabled(!paths.isEmpty());
}

}  // namespace tolvan
